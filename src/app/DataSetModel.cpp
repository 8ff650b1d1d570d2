/*
 * Presents a data set's rows and a column list to Qt's views, turning values into text, alignment
 * and row tint as they are asked for. The data set's signals drive it: changed rows become a model
 * reset, appended rows an insertion, and a new current row moves the pointer in the row header.
 * Requests for more rows go the other way, through fetch, which turns exceptions into the
 * fetchFailed signal. The m_resetting flag is shared by these paths and holds back fetching until
 * a reset has been announced in full.
 */
#include "app/DataSetModel.h"

#include "common/AppError.h"
#include "common/NumberFormat.h"
#include "store/DataSet.h"

#include <QBrush>
#include <QLocale>

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(DataSet* dataSet)
{
    // Setting the same data set again sends no reset and makes no second set of connections.
    if (m_dataSet == dataSet)
        return;
    m_resetting = true;
    beginResetModel();
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &DataSet::rowsChanged, this, &DataSetModel::onRowsChanged);
        connect(m_dataSet, &DataSet::currentRowChanged, this, &DataSetModel::onCurrentRowChanged);
        // An insertion has two halves: the range is announced before the rows are there, and
        // closed once they are. Unlike a reset, it lets the view keep its selection and scroll
        // position.
        connect(m_dataSet, &DataSet::rowsAboutToBeAppended, this,
                [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
        connect(m_dataSet, &DataSet::rowsAppended, this, [this] { endInsertRows(); });
        // When destroyed arrives, the DataSet part of the object is already gone, so the old
        // pointer serves only to disconnect. Afterwards the model has no rows and no current row.
        connect(m_dataSet, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
    }
    m_current = m_dataSet ? m_dataSet->currentRow() : -1;
    endResetModel();
    m_resetting = false;
    // Comes last, when views have dropped their old state and fetching is allowed again, so a
    // listener can select a row or ask for more.
    Q_EMIT reset();
}

void DataSetModel::setColumns(const GridColumns& columns)
{
    // The number of columns and the field behind a column may both change, hence a full reset. The
    // rows are the same, so m_current stays.
    m_resetting = true;
    beginResetModel();
    m_columns = columns;
    endResetModel();
    m_resetting = false;
    Q_EMIT reset();
}

void DataSetModel::onRowsChanged()
{
    // No rows are fetched while the reset is announced: a slot of modelReset
    // asking for more would insert rows before every listener heard of the reset.
    m_resetting = true;
    beginResetModel();
    m_current = m_dataSet ? m_dataSet->currentRow() : -1;
    endResetModel();
    m_resetting = false;
    Q_EMIT reset();
}

void DataSetModel::onCurrentRowChanged(int row)
{
    const int old = m_current;
    m_current = row;
    // The old row can lie past the end when there are fewer rows now, so both are checked. A move
    // from 2 to 5 updates the headers of those two rows, not their cells.
    if (old >= 0 && old < rowCount())
        Q_EMIT headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rowCount())
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_resetting && m_dataSet && m_dataSet->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        fetch(false);
}

void DataSetModel::fetchAll()
{
    fetch(true);
}

void DataSetModel::fetch(bool all)
{
    // Tested here as well, because fetchMore and fetchAll can be called without asking
    // canFetchMore first.
    if (!m_dataSet || m_resetting)
        return;
    // Called by the view from its event handlers, where an exception must not pass.
    try {
        if (all)
            m_dataSet->fetchAll();
        else
            m_dataSet->fetchMore();
    } catch (const AppError& e) {
        // In Chinese where the cause is known, the engine's words on a line below.
        const QString detail = e.detail();
        Q_EMIT fetchFailed(detail.isEmpty()
                               ? e.shownText()
                               : e.shownText() + QStringLiteral("\n详细信息：") + detail);
    } catch (const std::exception& e) {
        Q_EMIT fetchFailed(QString::fromUtf8(e.what()));
    }
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return (parent.isValid() || !m_dataSet) ? 0 : m_dataSet->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString DataSetModel::displayText(const QVariant& value, const GridColumn& column)
{
    // A null would convert to 0 below; the empty text keeps "no value" apart from a real zero.
    if (value.isNull())
        return QString();
    const QChar sep = QLocale::system().decimalPoint().at(0);
    switch (value.typeId()) {
    case QMetaType::Double:
        return NumberFormat::display(value.toDouble(), column.displayFormat, sep);
    case QMetaType::LongLong:
    case QMetaType::Int:
        // Without a format an integer is written in plain digits, 1234567 as "1234567"; with one
        // it is formatted as a double.
        return column.displayFormat.isEmpty()
                   ? QString::number(value.toLongLong())
                   : NumberFormat::display(value.toDouble(), column.displayFormat, sep);
    default:
        return value.toString();
    }
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!m_dataSet || !index.isValid() || index.column() >= int(m_columns.size()))
        return QVariant();
    const GridColumn& column = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        QString text = displayText(m_dataSet->value(index.row(), column.field), column);
        // One line per row: long remarks show their first line.
        const int nl = int(text.indexOf(QLatin1Char('\n')));
        // A remark of "first", a line break and "second" shows as "first…".
        return nl < 0 ? text : text.left(nl) + QStringLiteral("…");
    }
    case Qt::TextAlignmentRole: {
        // Taken from the field rather than the value, so a null cell keeps its column's alignment.
        const FieldKind kind = m_dataSet->fieldKind(column.field);
        const bool number = kind == FieldKind::Integer || kind == FieldKind::Float;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::BackgroundRole:
        // Rows count from 0, so the second, fourth and sixth rows on screen are tinted. Without a
        // valid colour the view's own background shows.
        if (m_oddRowColor.isValid() && index.row() % 2 == 1)
            return QBrush(m_oddRowColor);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= int(m_columns.size()))
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_columns[size_t(section)].caption();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_titleAlignment | Qt::AlignVCenter);
        return QVariant();
    }
    // The row indicator: a pointer in front of the current row.
    if (role == Qt::DisplayRole)
        return section == m_current ? QStringLiteral("▶") : QString();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}
