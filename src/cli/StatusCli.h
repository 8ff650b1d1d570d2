#pragma once

class QCommandLineParser;
struct CliStreams;

// status: the dates that matter now (SubscriptionCalendar's lines, the same
// as the main window's date line) and the counts of the order list's years:
// orders and amounts per kind (YearSeries) and the late issues (CheckIn).
namespace StatusCli {

void setup(QCommandLineParser& parser);
int status(const QCommandLineParser& parser, CliStreams& io);

} // namespace StatusCli
