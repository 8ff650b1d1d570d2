#pragma once

class QCommandLineParser;
struct CliStreams;

// claims: the claim slip of the late issues as a spreadsheet or a PDF laid
// out as the printed order list; the issues on it are marked claimed today.
// Built into the page-drawing build only.
#include "customer/CustomerRecord.h"
#include "print/PrintSettings.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <functional>

class Database;

namespace SerialsPrintCli {

int claims(const QCommandLineParser& parser, CliStreams& io);

// Writes a slip of the mail room to `path`: a spreadsheet when `toSheet`
// (its type by the extension), else the printout laid out as a report, with
// the customer record in the page header `headerOf` makes of it.
void writeSlip(const Database& db, const GridColumns& columns, const TableSource& slip,
               const QString& path, bool toSheet,
               const std::function<PageHeaderTexts(const CustomerRecord::Customer&)>& headerOf);

} // namespace SerialsPrintCli
