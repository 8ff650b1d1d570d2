// Builds the main window's controls. Positions and sizes are in pixels at
// the window's 12-pixel 宋体 font.
#include "app/DataGrid.h"
#include "app/DetailPanel.h"
#include "app/LinkPanel.h"
#include "app/MainWindow.h"
#include "catalogue/CatalogueSearch.h"
#include "controls/GlyphButton.h"
#include "controls/TypedEdit.h"
#include "orders/OrderList.h"
#include "store/Kind.h"
#include "store/StoredSchema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QColor oddRowTint(235, 245, 245);
constexpr int dateLineHeight = 18;

// The order panel places its buttons at fixed positions; a strip narrower
// than its buttons would cut them off. The strip, and through the layouts the
// window, cannot be made narrower than its last button plus the margin its
// first one keeps on the left.
void keepButtonsWhole(QWidget* strip, int margin)
{
    // QRect::right() is left + width - 1, hence the + 1. In the order panel's title strip the last
    // button is placed at 279 and is 85 wide: right() is 363, and with a margin of 8 the minimum
    // becomes 372. The rectangle is read once, so this has to be called after the strip's last
    // button exists.
    strip->setMinimumWidth(strip->childrenRect().right() + 1 + margin);
}

// The field list of the kind decides which columns appear and in what order; the table inside only
// supplies widths. Adding a width here therefore adds no column.
GridColumns catalogueColumns(int kind)
{
    using namespace StoredSchema;
    // Static, so the table is built at the first call and shared by the calls for the other kinds.
    static const QHash<QString, int> widths = {
        {code, 80},         {title, 300},          {placeOfPublication, 80},
        {category, 200},    {publishingDays, 100}, {unitPrice, 60},
        {monthlyPrice, 60}, {annualPrice, 60},     {remarks, 300},
        {frequency, 80},    {periodicalType, 80},  {domesticNumber, 100},
        {issn, 100}};
    GridColumns columns;
    for (const QString& field : Kind::catalogueFields(kind)) {
        GridColumn c;
        c.field = field;
        // A field without an entry above still gets a column, 80 pixels wide.
        c.width = widths.value(field, 80);
        columns.push_back(c);
    }
    return columns;
}

} // namespace

void MainWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    // Every control also carries a fixed objectName (PageControl1 for the tabs,
    // QevBtn1 for 订阅, EditN1, DBGridEh1 for the orders, ...), here and in the
    // dialogs: tests and outside scripts find controls by those names, so they
    // stay fixed whatever the C++ names become.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    for (int kind = 0; kind < Kind::Count; ++kind)
        m_tabs->addTab(buildCatalogueTab(kind), Kind::tabCaption(kind));
    root->addWidget(m_tabs, 1);

    auto* band = new QWidget(this);
    band->setFixedHeight(270);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->setSpacing(2);
    m_detailPanel = new DetailPanel(band);
    m_detailPanel->setObjectName(QStringLiteral("detailPanel"));
    m_detailPanel->setFixedWidth(376);
    bandLayout->addWidget(m_detailPanel);
    bandLayout->addWidget(buildOrderPanel(), 1);
    root->addWidget(band);

    // The dates that matter now: a strip of its own below the designed
    // controls, so they keep their places; the window grows by its height.
    m_dateLine = new QLabel(this);
    m_dateLine->setObjectName(QStringLiteral("dateLine"));
    m_dateLine->setFixedHeight(dateLineHeight);
    m_dateLine->setContentsMargins(6, 0, 6, 0);
    m_dateLine->setTextFormat(Qt::PlainText);
    m_dateLine->setStyleSheet(QStringLiteral("color: #a00000;"));
    m_dateLine->setAccessibleName(QStringLiteral("征订日期提示"));
    root->addWidget(m_dateLine);

    // The link sits over the tab bar's empty right end.
    m_linkPanel = new LinkPanel(m_settings.siteAddress, this);
    m_linkPanel->setObjectName(QStringLiteral("Panel10"));
    m_linkPanel->setMinimumWidth(241);
    m_linkPanel->setFixedHeight(17);
    m_linkPanel->raise();
    connect(m_linkPanel, &LinkPanel::clicked, this, &MainWindow::openWebsite);
}

QWidget* MainWindow::buildCatalogueTab(int kind)
{
    static const char* const comboNames[] = {"ComboBox1", "ComboBox2", "ComboBox3"};
    static const char* const editNames[] = {"EditN1", "EditN2", "EditN3"};
    static const char* const boxNames[] = {"cMh", "cMh1", "cMh2"};
    static const char* const buttonNames[] = {"QevBtn6", "QevBtn8", "QevBtn9"};
    static const char* const gridNames[] = {"DBGridEh2", "DBGridEh3", "DBGridEh4"};

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* bar = new QWidget(page);
    bar->setFixedHeight(37);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 0, 6, 0);
    barLayout->setSpacing(6);
    barLayout->addWidget(new QLabel(QStringLiteral("查询方式："), bar));
    auto* combo = new QComboBox(bar);
    combo->setObjectName(QLatin1String(comboNames[kind]));
    combo->addItems(CatalogueSearch::searchFields(kind));
    combo->setFixedWidth(153);
    combo->setEditable(false);
    barLayout->addWidget(combo);
    barLayout->addSpacing(8);
    barLayout->addWidget(new QLabel(QStringLiteral("查询关键字："), bar));
    auto* keyword = new TypedEdit(bar);
    keyword->setObjectName(QLatin1String(editNames[kind]));
    keyword->setFixedWidth(201);
    barLayout->addWidget(keyword);
    auto* contains = new QCheckBox(QStringLiteral("模糊查询"), bar);
    contains->setObjectName(QLatin1String(boxNames[kind]));
    barLayout->addWidget(contains);
    auto* searchButton =
        GlyphButton::create(bar, QLatin1String(buttonNames[kind]), QStringLiteral("搜索"),
                            Glyph::Find, QRect(0, 0, 75, 22));
    searchButton->setFixedSize(75, 22);
    barLayout->addWidget(searchButton);
    // Browsing by category: in the bar's free right end, so the designed
    // controls keep their places and the grid its size.
    barLayout->addSpacing(8);
    auto* categoryLabel = new QLabel(QStringLiteral("分类："), bar);
    categoryLabel->setObjectName(QStringLiteral("categoryLabel%1").arg(kind + 1));
    barLayout->addWidget(categoryLabel);
    auto* category = new QComboBox(bar);
    category->setObjectName(QStringLiteral("categoryBox%1").arg(kind + 1));
    category->setFixedWidth(190);
    category->setEditable(false);
    category->setMaxVisibleItems(20);
    category->addItem(QStringLiteral("全部"));
    barLayout->addWidget(category);
    barLayout->addStretch(1);
    layout->addWidget(bar);

    auto* grid = new DataGrid(page);
    grid->setObjectName(QLatin1String(gridNames[kind]));
    grid->view()->setObjectName(QLatin1String(gridNames[kind]) + QStringLiteral("View"));
    grid->setColumns(catalogueColumns(kind));
    grid->setTitleAlignment(Qt::AlignCenter);
    grid->setOddRowColor(oddRowTint);
    grid->setDataSet(&m_db.catalogue(kind));
    layout->addWidget(grid, 1);

    m_searchFieldBoxes[kind] = combo;
    m_keywordEdits[kind] = keyword;
    m_containsBoxes[kind] = contains;
    m_searchButtons[kind] = searchButton;
    m_catalogueGrids[kind] = grid;
    m_categoryBoxes[kind] = category;
    connect(searchButton, &GlyphButton::clicked, this, [this, kind] { search(kind); });
    // Choosing a category lists its rows at once, with the keyword as it stands.
    connect(category, &QComboBox::activated, this, [this, kind] {
        search(kind);
        m_categoryBoxes[kind]->setFocus();
    });
    return page;
}

QWidget* MainWindow::buildOrderPanel()
{
    // Made without a parent; adding it to the band's layout in buildLayout() gives it one.
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* title = new QWidget(panel);
    title->setFixedHeight(30);
    auto* caption = new QLabel(QStringLiteral(" 订单信息："), title);
    caption->setGeometry(0, 4, 78, 22);
    m_subscribeButton =
        GlyphButton::create(title, QStringLiteral("QevBtn1"), QStringLiteral("订阅"), Glyph::Lower,
                            QRect(79, 4, 85, 22));
    m_unsubscribeButton = GlyphButton::create(
        title, QStringLiteral("QevBtn2"), QStringLiteral("退订"), Glyph::Up, QRect(176, 4, 85, 22));
    m_modifyButton = GlyphButton::create(title, QStringLiteral("QevBtn3"), QStringLiteral("修改"),
                                         Glyph::Write, QRect(279, 4, 85, 22));
    // After the three buttons, whose rectangles it measures.
    keepButtonsWhole(title, 8);
    layout->addWidget(title);

    m_orderGrid = new DataGrid(panel);
    m_orderGrid->setObjectName(QStringLiteral("DBGridEh1"));
    m_orderGrid->view()->setObjectName(QStringLiteral("DBGridEh1View"));
    m_orderGrid->setColumns(OrderList::columns());
    m_orderGrid->setTitleAlignment(Qt::AlignLeft);
    m_orderGrid->setOddRowColor(oddRowTint);
    m_orderGrid->setFooterColor(QColor(252, 243, 184));
    m_orderGrid->view()->setFrameShape(QFrame::Box);
    m_orderGrid->setDataSet(&m_db.orders);
    layout->addWidget(m_orderGrid, 1);

    auto* bottom = new QWidget(panel);
    bottom->setFixedHeight(44);
    m_clearButton = GlyphButton::create(bottom, QStringLiteral("QevBtn7"), QStringLiteral("清空"),
                                        Glyph::No, QRect(8, 14, 73, 22));
    m_customerButton =
        GlyphButton::create(bottom, QStringLiteral("QevBtn10"), QStringLiteral("修改客户资料"),
                            Glyph::Write, QRect(96, 14, 118, 22));
    m_printButton = GlyphButton::create(bottom, QStringLiteral("QevBtn5"), QStringLiteral("打印"),
                                        Glyph::Print, QRect(229, 14, 73, 22));
    m_exportButton = GlyphButton::create(bottom, QStringLiteral("QevBtn4"), QStringLiteral("输出"),
                                         Glyph::Excel, QRect(317, 14, 73, 22));
    // The last button ends at 317 + 73 = 390, so this strip needs 398 pixels. It is wider than the
    // title strip's 372 and so sets the lower limit of the two.
    keepButtonsWhole(bottom, 8);
    layout->addWidget(bottom);

    // The entries of the 业务 menu call these same seven methods, so a change in one of them reaches
    // both the button and the menu.
    connect(m_subscribeButton, &GlyphButton::clicked, this, &MainWindow::subscribe);
    connect(m_unsubscribeButton, &GlyphButton::clicked, this, &MainWindow::unsubscribe);
    connect(m_modifyButton, &GlyphButton::clicked, this, &MainWindow::modifyOrder);
    connect(m_clearButton, &GlyphButton::clicked, this, &MainWindow::clearOrders);
    connect(m_customerButton, &GlyphButton::clicked, this, &MainWindow::editCustomer);
    connect(m_printButton, &GlyphButton::clicked, this, &MainWindow::printOrders);
    connect(m_exportButton, &GlyphButton::clicked, this, &MainWindow::exportOrders);
    return panel;
}

// Sets the link's place by hand from the current window width and the tabs' position, so it has to
// be called again whenever either changes, and after the layout has placed the tabs.
void MainWindow::placeLinkPanel()
{
    if (!m_linkPanel)
        return;
    // At least 241 wide, more when the text needs it: a hint of 200 gives 241, a hint of 300 gives
    // 308. In a window 1000 wide the latter starts at 1000 - 308 - 4 = 688, leaving 4 pixels free
    // at the right.
    const int width = qMax(241, m_linkPanel->sizeHint().width() + 8);
    // Below the menu bar, on the tab bar's row.
    m_linkPanel->setGeometry(this->width() - width - 4, m_tabs->y() + 3, width, 17);
}
