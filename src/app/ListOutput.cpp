#include "app/ListOutput.h"

#include "app/OrderListPrinter.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "customer/CustomerRecord.h"
#include "output/ExportFormat.h"
#include "output/GridExport.h"
#include "print/UnitSummaryHeader.h"
#include "store/Database.h"

#include <QDir>
#include <QFileInfo>

namespace ListOutput {

PageHeaderTexts header(Database& db, const QString& title)
{
    CustomerRecord::Customer c;
    if (CustomerRecord::exists(db.customer))
        c = CustomerRecord::read(db.customer);
    // The report's title, the customer and the day it was printed, as the
    // unit's views print them.
    return unitSummaryHeader(title, Clock::today(), c.name, c.address, c.phone);
}

void preview(OrderListPrinter& printer, const PageHeaderTexts& header, const GridColumns& columns,
             const TableSource* rows)
{
    printer.setHeader(header);
    printer.preview(columns, rows);
}

bool exportTo(QWidget* parent, const QString& proposedName, const GridColumns& columns,
              const TableSource& rows)
{
    Prompter::SaveOptions options;
    options.proposedName = proposedName;
    options.defaultSuffix = QStringLiteral("xls");
    options.nameFilters = ExportFilters::all();
    QString filter;
    const QString chosen = Prompter::instance().saveFileName(parent, options, &filter);
    if (chosen.isEmpty())
        return false;
    const ExportFormat format = formatForPath(chosen, filter);
    // The format is settled first, from the name and the chosen filter, because the final path
    // depends on it.
    const QString path = pathForFormat(chosen, format);
    // The dialog asked about the name it returned, not the one with the extension added.
    if (path != chosen && QFileInfo::exists(path) &&
        !Prompter::instance().question(parent, QStringLiteral("请回答"),
                                       QStringLiteral("温馨提示：文件“%1”已存在，要替换它吗？")
                                           .arg(QDir::toNativeSeparators(path))))
        return false;
    exportGrid(columns, rows, path, format);
    return true;
}

} // namespace ListOutput
