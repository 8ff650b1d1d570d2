#pragma once

#include <QDate>
#include <QString>

class QCommandLineParser;
class Connection;
struct CliStreams;

// The mail room's commands: expected, checkin, late and claims. Their work
// is done by serials/CheckIn; claims writes through the page-drawing build
// (SerialsPrintCli.h), as it may draw a PDF.
namespace SerialsCli {

void setupExpected(QCommandLineParser& parser);
int expected(const QCommandLineParser& parser, CliStreams& io);
void setupCheckIn(QCommandLineParser& parser);
int checkIn(const QCommandLineParser& parser, CliStreams& io);
void setupLate(QCommandLineParser& parser);
int late(const QCommandLineParser& parser, CliStreams& io);
void setupClaims(QCommandLineParser& parser);

// A date of the command line, yyyy-MM-dd; UsageError naming `what` otherwise.
QDate date(const QString& text, const QString& what);
// --as-of DATE, or today by the program's clock.
QDate asOf(const QCommandLineParser& parser);
// Opens vedosys.gdb of --folder with the settings' password.
void openFile(Connection& db, const QCommandLineParser& parser);

} // namespace SerialsCli
