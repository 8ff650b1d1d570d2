// Builds the main window's controls. Positions and sizes are in pixels at
// the window's 12-pixel 宋体 font.
#include "app/DataGrid.h"
#include "app/DetailPanel.h"
#include "app/LinkPanel.h"
#include "app/TfMain.h"
#include "catalogue/CatalogueSearch.h"
#include "controls/TEditN.h"
#include "controls/TQevBtn.h"
#include "orders/OrderGrid.h"
#include "store/Kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared by the catalogue grids and the order grid, so that their odd rows look alike.
const QColor oddRowTint(235, 245, 245);

// Builds the columns in the order given by Kind::catalogueFields and takes the widths from one
// table shared by all kinds. A field without an entry gets 80 pixels, so a new field still shows
// before a width is chosen for it.
GridColumns catalogueColumns(int kind)
{
    static const QHash<QString, int> widths = {
        {QStringLiteral("报刊代号"), 80}, {QStringLiteral("报刊名称"), 300}, {QStringLiteral("出版地"), 80},
        {QStringLiteral("分类"), 200},    {QStringLiteral("出版日期"), 100}, {QStringLiteral("单价"), 60},
        {QStringLiteral("月价"), 60},     {QStringLiteral("全年价"), 60},   {QStringLiteral("备注"), 300},
        {QStringLiteral("刊期"), 80},     {QStringLiteral("报刊种类"), 80}, {QStringLiteral("国内统一刊号"), 100},
        {QStringLiteral("ISSN"), 100}};
    GridColumns columns;
    for (const QString& field : Kind::catalogueFields(kind)) {
        GridColumn c;
        c.field = field;
        c.width = widths.value(field, 80);
        columns.push_back(c);
    }
    return columns;
}

} // namespace

void TfMain::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab position must equal the kind, because activeKind() and the tab handler use the index
    // as the kind. Pages added in another order would search and filter the wrong catalogue.
    for (int kind = 0; kind < Kind::Count; ++kind)
        PageControl1->addTab(buildCatalogueTab(kind), Kind::tabCaption(kind));
    // Stretch 1 gives the tabs the height the band leaves over: in a window 593 high, 593 - 270 -
    // 2 = 321 pixels.
    root->addWidget(PageControl1, 1);

    auto* band = new QWidget(this);
    band->setFixedHeight(270);
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->setSpacing(2);
    detailPanel = new DetailPanel(band);
    detailPanel->setObjectName(QStringLiteral("detailPanel"));
    // The detail panel keeps its width when the window is resized and the order panel takes the
    // rest: in a window 992 wide, 992 - 376 - 2 = 614 pixels.
    detailPanel->setFixedWidth(376);
    bandLayout->addWidget(detailPanel);
    bandLayout->addWidget(buildOrderPanel(), 1);
    root->addWidget(band);

    // The link sits over the tab bar's empty right end.
    Panel10 = new LinkPanel(m_settings.siteAddress, this);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setMinimumWidth(241);
    Panel10->setFixedHeight(17);
    // The link shares its parent with the tab widget and must be in front of it to be seen and
    // clicked. It belongs to no layout, so placeLinkPanel has to position it again after each
    // resize.
    Panel10->raise();
    connect(Panel10, &LinkPanel::clicked, this, &TfMain::Panel10Click);
}

QWidget* TfMain::buildCatalogueTab(int kind)
{
    // The name tables are indexed by kind and need an entry for each one; kind 1 gives ComboBox2,
    // EditN2, cMh1, QevBtn8 and DBGridEh3.
    static const char* const comboNames[] = {"ComboBox1", "ComboBox2", "ComboBox3"};
    static const char* const editNames[] = {"EditN1", "EditN2", "EditN3"};
    static const char* const boxNames[] = {"cMh", "cMh1", "cMh2"};
    static const char* const buttonNames[] = {"QevBtn6", "QevBtn8", "QevBtn9"};
    static const char* const gridNames[] = {"DBGridEh2", "DBGridEh3", "DBGridEh4"};

    // Created without a parent; addTab in buildLayout gives the page to the tab widget, which then
    // owns it.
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
    // searchTab passes on only the index of the chosen entry, so the entries must stay in the
    // order of CatalogueSearch::searchFields.
    combo->addItems(CatalogueSearch::searchFields(kind));
    combo->setFixedWidth(153);
    combo->setEditable(false);
    barLayout->addWidget(combo);
    barLayout->addSpacing(8);
    barLayout->addWidget(new QLabel(QStringLiteral("查询关键字："), bar));
    auto* keyword = new TEditN(bar);
    keyword->setObjectName(QLatin1String(editNames[kind]));
    keyword->setFixedWidth(201);
    barLayout->addWidget(keyword);
    auto* contains = new QCheckBox(QStringLiteral("模糊查询"), bar);
    contains->setObjectName(QLatin1String(boxNames[kind]));
    barLayout->addWidget(contains);
    auto* search = TQevBtn::create(bar, QLatin1String(buttonNames[kind]), QStringLiteral("搜索"), lgFind, QRect(0, 0, 75, 22));
    // The bar's layout decides the position, whatever the rectangle above says; the fixed size
    // keeps the layout from stretching the button.
    search->setFixedSize(75, 22);
    barLayout->addWidget(search);
    barLayout->addStretch(1);
    layout->addWidget(bar);

    auto* grid = new DataGrid(page);
    grid->setObjectName(QLatin1String(gridNames[kind]));
    grid->view()->setObjectName(QLatin1String(gridNames[kind]) + QStringLiteral("View"));
    grid->setColumns(catalogueColumns(kind));
    grid->setTitleAlignment(Qt::AlignCenter);
    grid->setOddRowColor(oddRowTint);
    // Bound while the database is still closed, since the layout is built in the constructor. The
    // rows come later, once FormShow has opened it and a search has run.
    grid->setDataSet(&m_db.catalogue(kind));
    layout->addWidget(grid, 1);

    // searchTab and returnFocus read these arrays without a null test, so every kind needs its
    // page built before either is called.
    m_combos[kind] = combo;
    m_keywords[kind] = keyword;
    m_contains[kind] = contains;
    m_searchButtons[kind] = search;
    m_grids[kind] = grid;
    // kind is captured by value, so each button keeps the number of its own tab; a reference would
    // dangle once this function returns.
    connect(search, &TQevBtn::clicked, this, [this, kind] { searchTab(kind); });
    return page;
}

// Stacks a title bar with three commands, the order grid and a bottom bar with four more. Only the
// grid stretches: in the band of 270 pixels it gets 270 - 30 - 44 = 196.
QWidget* TfMain::buildOrderPanel()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* title = new QWidget(panel);
    title->setFixedHeight(30);
    auto* caption = new QLabel(QStringLiteral(" 订单信息："), title);
    caption->setGeometry(0, 4, 78, 22);
    // The buttons of both bars are placed by rectangles relative to their bar, with no layout to
    // shift them. Widening one means moving its neighbours: this one ends at 79 + 85 = 164, 12
    // pixels before the next.
    QevBtn1 = TQevBtn::create(title, QStringLiteral("QevBtn1"), QStringLiteral("订阅"), lgLower, QRect(79, 4, 85, 22));
    QevBtn2 = TQevBtn::create(title, QStringLiteral("QevBtn2"), QStringLiteral("退订"), lgUp, QRect(176, 4, 85, 22));
    QevBtn3 = TQevBtn::create(title, QStringLiteral("QevBtn3"), QStringLiteral("修改"), lgWrite, QRect(279, 4, 85, 22));
    layout->addWidget(title);

    DBGridEh1 = new DataGrid(panel);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->view()->setObjectName(QStringLiteral("DBGridEh1View"));
    DBGridEh1->setColumns(OrderGrid::columns());
    DBGridEh1->setTitleAlignment(Qt::AlignLeft);
    DBGridEh1->setOddRowColor(oddRowTint);
    DBGridEh1->setFooterColor(QColor(252, 243, 184));
    DBGridEh1->view()->setFrameShape(QFrame::Box);
    DBGridEh1->setDataSet(&m_db.qOrder);
    layout->addWidget(DBGridEh1, 1);

    auto* bottom = new QWidget(panel);
    bottom->setFixedHeight(44);
    QevBtn7 = TQevBtn::create(bottom, QStringLiteral("QevBtn7"), QStringLiteral("清空"), lgNo, QRect(8, 14, 73, 22));
    QevBtn10 = TQevBtn::create(bottom, QStringLiteral("QevBtn10"), QStringLiteral("修改客户资料"), lgWrite, QRect(96, 14, 118, 22));
    QevBtn5 = TQevBtn::create(bottom, QStringLiteral("QevBtn5"), QStringLiteral("打印"), lgPrint, QRect(229, 14, 73, 22));
    QevBtn4 = TQevBtn::create(bottom, QStringLiteral("QevBtn4"), QStringLiteral("输出"), lgExcel, QRect(317, 14, 73, 22));
    layout->addWidget(bottom);

    connect(QevBtn1, &TQevBtn::clicked, this, &TfMain::QevBtn1Click);
    connect(QevBtn2, &TQevBtn::clicked, this, &TfMain::QevBtn2Click);
    connect(QevBtn3, &TQevBtn::clicked, this, &TfMain::QevBtn3Click);
    connect(QevBtn7, &TQevBtn::clicked, this, &TfMain::QevBtn7Click);
    connect(QevBtn10, &TQevBtn::clicked, this, &TfMain::QevBtn10Click);
    connect(QevBtn5, &TQevBtn::clicked, this, &TfMain::QevBtn5Click);
    connect(QevBtn4, &TQevBtn::clicked, this, &TfMain::QevBtn4Click);
    return panel;
}

void TfMain::placeLinkPanel()
{
    // Null until buildLayout has created the link; a show or resize event before that has nothing
    // to place.
    if (!Panel10)
        return;
    // The width follows the size hint plus 8 pixels but never falls below 241: a hint of 200 gives
    // 241, a hint of 300 gives 308.
    const int width = qMax(241, Panel10->sizeHint().width() + 8);
    // The local width hides the member function, hence this->. The right edge stays 4 pixels
    // inside the window: at 992 wide, a panel of 241 starts at x = 747.
    Panel10->setGeometry(this->width() - width - 4, 3, width, 17);
}
