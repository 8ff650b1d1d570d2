#pragma once

#include "common/TextDecoding.h"

#include <QString>

class QCommandLineParser;
struct CliStreams;

// renew: renews a past year's orders for the subscription year of today
// (or only reports it, or undoes the latest renewal).
// history: lists the years of the order history, or one year's orders.
// The price report of update-catalogue --dry-run.
namespace RenewalCli {

void setupRenew(QCommandLineParser& parser);
int renew(const QCommandLineParser& parser, CliStreams& io);
void setupHistory(QCommandLineParser& parser);
int history(const QCommandLineParser& parser, CliStreams& io);

// Compares the orders of the file in `databasePath` with the catalogue in
// CATALOGUE_DIR and prints every price change, every dropped code and the
// effect per kind. Neither file is changed.
int priceChanges(const QString& databasePath, const QString& password, const QString& catalogueDir,
                 TextDecoding::Encoding encoding, CliStreams& io);

} // namespace RenewalCli
