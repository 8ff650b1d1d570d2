#pragma once

class QCommandLineParser;
struct CliStreams;

// pattern: the clerk's correction of a periodical's 刊期, publishing days,
// issues a year and offset, by code and title (serials/IssueCorrections).
namespace PatternCli {

void setup(QCommandLineParser& parser);
int run(const QCommandLineParser& parser, CliStreams& io);

} // namespace PatternCli
