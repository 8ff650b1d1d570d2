#pragma once

class QCommandLineParser;
struct CliStreams;

// claims: the claim slip of the late issues as a spreadsheet or a PDF laid
// out as the printed order list; the issues on it are marked claimed today.
// Built into the page-drawing build only.
namespace SerialsPrintCli {

int claims(const QCommandLineParser& parser, CliStreams& io);

} // namespace SerialsPrintCli
