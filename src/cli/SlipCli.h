#pragma once

class QCommandLineParser;
struct CliStreams;

// slip: the day's distribution slip (分送单) of the mail room, as
// tab-separated text, a spreadsheet or a PDF laid out as the printed order
// list. The command runs in the page-drawing build (SlipPrintCli.cpp), as it
// may draw a PDF; its options are set up in both.
namespace SlipCli {

void setup(QCommandLineParser& parser);
int slip(const QCommandLineParser& parser, CliStreams& io);

} // namespace SlipCli
