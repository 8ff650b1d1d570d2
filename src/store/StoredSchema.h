#pragma once

#include <QString>

// The names of the five tables every vedosys.gdb holds and of their columns.
// Other programs read these tables by these names, so the names never
// change, and a new piece of data goes into a table of its own beside them.
// Captions shown to users are the windows' own, even where they read alike.
namespace StoredSchema {

// The three catalogues, one per kind of periodical (see Kind::table).
inline const QString postTable = QStringLiteral("POST");              // kind 0
inline const QString selfDistributedTable = QStringLiteral("NOPOST"); // kind 1
inline const QString importedTable = QStringLiteral("POSTFOREIGN");   // kind 2
// The order list: one row per order, of every kind.
inline const QString orderTable = QStringLiteral("tOrder");
// The customer record: one row.
inline const QString customerTable = QStringLiteral("KH");

// Columns of the catalogues; the order list repeats the first two and the
// two prices.
inline const QString code = QStringLiteral("报刊代号");
inline const QString title = QStringLiteral("报刊名称");
inline const QString placeOfPublication = QStringLiteral("出版地");
inline const QString category = QStringLiteral("分类");
inline const QString publishingDays = QStringLiteral("出版日期");
inline const QString unitPrice = QStringLiteral("单价");
inline const QString monthlyPrice = QStringLiteral("月价");
inline const QString annualPrice = QStringLiteral("全年价");
inline const QString remarks = QStringLiteral("备注");
inline const QString frequency = QStringLiteral("刊期");
inline const QString periodicalType = QStringLiteral("报刊种类");
inline const QString issn = QStringLiteral("ISSN");
inline const QString domesticNumber = QStringLiteral("国内统一刊号");

// Columns of the order list besides those.
inline const QString copies = QStringLiteral("份数");
inline const QString kind = QStringLiteral("报刊类型"); // the catalogue's kind, 0 to 2
inline const QString period = QStringLiteral("订期");   // "yyyy.ss.01-ee.dd"
inline const QString amount = QStringLiteral("金额");

// Columns of the customer record.
inline const QString customerName = QStringLiteral("客户名称");
inline const QString address = QStringLiteral("地址");
inline const QString phone = QStringLiteral("电话");

} // namespace StoredSchema
