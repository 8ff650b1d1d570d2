#include "app/serials/CheckInWindow.h"

#include "app/ListOutput.h"

#include "app/OrderListPrinter.h"
#include "app/WindowUndo.h"
#include "app/serials/CheckInModel.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "customer/CustomerRecord.h"
#include "output/ExportFormat.h"
#include "output/GridExport.h"
#include "print/ClaimSlipHeader.h"
#include "serials/CheckInUndo.h"
#include "serials/ClaimSlip.h"
#include "serials/DistributionSlip.h"
#include "serials/IssueCorrections.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* e = new QDateEdit(Clock::today(), parent);
    e->setObjectName(QLatin1String(name));
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

CheckInWindow::CheckInWindow(Database& db, const Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(db),
      m_checkIn(db.connection,
                {settings.graceDaysFrequent, settings.graceDaysOther, settings.graceDaysEstimated})
{
    setObjectName(QStringLiteral("CheckInWindow"));
    setWindowTitle(QStringLiteral("到刊登记"));
    resize(900, 560);
    buildLayout();
    m_printer = new OrderListPrinter(this);
    m_printer->setReport(true);
    Prompter::instance().guard(this, [&] { refresh(); });
}

CheckInWindow::~CheckInWindow() = default;

void CheckInWindow::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Every control has an Alt key, and each field is named by its label
    // (its buddy) for the keyboard and for assistive tools.
    auto* untilLabel = new QLabel(QStringLiteral("应到截至(&D)："), this);
    top->addWidget(untilLabel);
    m_until = dateEdit(this, "untilDate");
    untilLabel->setBuddy(m_until);
    top->addWidget(m_until);
    m_onlyMissing = new QCheckBox(QStringLiteral("只列未到齐的(&O)"), this);
    m_onlyMissing->setObjectName(QStringLiteral("onlyMissingBox"));
    top->addWidget(m_onlyMissing);
    top->addStretch(1);
    root->addLayout(top);

    m_model = new CheckInModel(this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("issueList"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->setDefaultSectionSize(20);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] : {std::pair{CheckInModel::Code, 66},
                                        {CheckInModel::Title, 200},
                                        {CheckInModel::Period, 120},
                                        {CheckInModel::Expected, 100},
                                        {CheckInModel::Number, 56},
                                        {CheckInModel::Copies, 40},
                                        {CheckInModel::Received, 40},
                                        {CheckInModel::ReceivedOn, 80}})
        m_list->setColumnWidth(column, width);
    root->addWidget(m_list, 1);
    auto* notesLabel = new QLabel(QStringLiteral("提示(&T)："), this);
    root->addWidget(notesLabel);
    m_notes = new QListWidget(this);
    m_notes->setObjectName(QStringLiteral("notesList"));
    m_notes->setMaximumHeight(84);
    // One line each: the view lays out thousands of notes without measuring
    // every one.
    m_notes->setUniformItemSizes(true);
    notesLabel->setBuddy(m_notes);
    root->addWidget(m_notes);

    auto* bottom = new QHBoxLayout;
    auto* copiesLabel = new QLabel(QStringLiteral("到刊份数(&C)："), this);
    bottom->addWidget(copiesLabel);
    m_copies = new QSpinBox(this);
    copiesLabel->setBuddy(m_copies);
    m_copies->setObjectName(QStringLiteral("copiesSpin"));
    m_copies->setRange(0, 9999);
    m_copies->setSpecialValueText(QStringLiteral("全部"));
    bottom->addWidget(m_copies);
    auto* receivedLabel = new QLabel(QStringLiteral("到刊日期(&A)："), this);
    bottom->addWidget(receivedLabel);
    m_receivedOn = dateEdit(this, "receivedDate");
    receivedLabel->setBuddy(m_receivedOn);
    bottom->addWidget(m_receivedOn);
    QPushButton* mark = button(this, QStringLiteral("登记到刊(&R)"), "markButton");
    QPushButton* undo = button(this, QStringLiteral("撤销登记(&U)"), "undoButton");
    QPushButton* supplement = button(this, QStringLiteral("登记增刊(&P)"), "supplementButton");
    QPushButton* combined = button(this, QStringLiteral("登记合刊(&M)"), "combinedButton");
    QPushButton* notComing = button(this, QStringLiteral("不再催缺(&N)"), "notComingButton");
    bottom->addWidget(mark);
    bottom->addWidget(undo);
    // Alt+Z and Alt+Y: no other control of the window has them.
    m_undo = new WindowUndo(this, QLatin1Char('Z'), QLatin1Char('Y'), [this] { refresh(); });
    bottom->addWidget(m_undo->undoButton());
    bottom->addWidget(m_undo->redoButton());
    bottom->addStretch(1);
    root->addLayout(bottom);
    // A second row: the corrections and the slips, so that every button
    // stays in the window at its usual width.
    auto* slips = new QHBoxLayout;
    slips->addWidget(supplement);
    slips->addWidget(combined);
    slips->addWidget(notComing);
    slips->addStretch(1);
    m_includeClaimed = new QCheckBox(QStringLiteral("含已催(&I)"), this);
    m_includeClaimed->setObjectName(QStringLiteral("includeClaimedBox"));
    slips->addWidget(m_includeClaimed);
    QPushButton* slip = button(this, QStringLiteral("催缺单(&S)…"), "claimButton");
    QPushButton* exportSlip = button(this, QStringLiteral("输出催缺单(&E)…"), "exportClaimButton");
    m_claimedButton = button(this, QStringLiteral("标记已催(&K)"), "markClaimedButton");
    m_claimedButton->setEnabled(false);
    slips->addWidget(slip);
    slips->addWidget(exportSlip);
    slips->addWidget(m_claimedButton);
    QPushButton* distribution = button(this, QStringLiteral("分送单(&F)…"), "distributionButton");
    QPushButton* exportDistribution =
        button(this, QStringLiteral("输出分送单(&X)…"), "exportDistributionButton");
    slips->addWidget(distribution);
    slips->addWidget(exportDistribution);
    root->addLayout(slips);

    auto guarded = [this](void (CheckInWindow::*command)()) {
        return [this, command] { Prompter::instance().guard(this, [&] { (this->*command)(); }); };
    };
    connect(m_until, &QDateEdit::dateChanged, this, guarded(&CheckInWindow::refresh));
    connect(m_onlyMissing, &QCheckBox::toggled, this, guarded(&CheckInWindow::refresh));
    connect(mark, &QPushButton::clicked, this, guarded(&CheckInWindow::markSelected));
    connect(undo, &QPushButton::clicked, this, guarded(&CheckInWindow::undoSelected));
    connect(supplement, &QPushButton::clicked, this, guarded(&CheckInWindow::addSupplement));
    connect(combined, &QPushButton::clicked, this, guarded(&CheckInWindow::markCombined));
    connect(notComing, &QPushButton::clicked, this, guarded(&CheckInWindow::toggleNotComing));
    connect(slip, &QPushButton::clicked, this, guarded(&CheckInWindow::previewClaimSlip));
    connect(exportSlip, &QPushButton::clicked, this, guarded(&CheckInWindow::exportClaimSlip));
    connect(m_claimedButton, &QPushButton::clicked, this, guarded(&CheckInWindow::markSlipClaimed));
    connect(distribution, &QPushButton::clicked, this,
            guarded(&CheckInWindow::previewDistributionSlip));
    connect(exportDistribution, &QPushButton::clicked, this,
            guarded(&CheckInWindow::exportDistributionSlip));
}

void CheckInWindow::refresh()
{
    m_checkIn.reload();
    std::vector<CheckIn::DueIssue> due = m_checkIn.due(m_until->date());
    if (m_onlyMissing->isChecked())
        due.erase(std::remove_if(due.begin(), due.end(),
                                 [](const auto& d) { return d.missingCopies() <= 0; }),
                  due.end());
    m_model->setIssues(std::move(due));
    listNotes();
}

void CheckInWindow::listNotes()
{
    m_notes->clear();
    // The clerk's corrections first, then what the rules could not read.
    for (const IssueCorrections::Pattern& p : IssueCorrections(m_db.connection).patterns()) {
        QStringList what;
        if (!p.frequency.isEmpty())
            what << QStringLiteral("刊期 %1").arg(p.frequency);
        if (!p.days.isEmpty())
            what << QStringLiteral("出版日期 %1").arg(p.days);
        if (p.perYear > 0)
            what << QStringLiteral("每年 %1 期").arg(p.perYear);
        if (p.offsetDays != 0)
            what << QStringLiteral("偏移 %1 天").arg(p.offsetDays);
        m_notes->addItem(QStringLiteral("%1 %2：已改正（%3）")
                             .arg(p.code, p.title, what.join(QStringLiteral("，"))));
    }
    for (const ExpectedIssues::UnknownValue& u : ExpectedIssues::unknownValues(m_checkIn.orders()))
        m_notes->addItem(QStringLiteral("%1 %2%3 %4“%5”：%6")
                             .arg(u.code, u.title, Kind::label(u.kind), u.field, u.value,
                                  ExpectedIssues::effectText(u.effect)));
}

std::vector<CheckIn::DueIssue> CheckInWindow::selectedIssues() const
{
    std::vector<CheckIn::DueIssue> issues;
    for (const QModelIndex& row : m_list->selectionModel()->selectedRows())
        issues.push_back(m_model->issue(row.row()));
    if (issues.empty())
        Prompter::instance().message(const_cast<CheckInWindow*>(this), QStringLiteral("提示"),
                                     QStringLiteral("请先选中要登记的期次。"),
                                     Prompter::Icon::Information);
    return issues;
}

void CheckInWindow::markSelected()
{
    std::vector<CheckIn::DueIssue> issues = selectedIssues();
    // Issues already complete are passed over rather than refused, so a
    // selection across the list checks in what is missing.
    issues.erase(std::remove_if(issues.begin(), issues.end(),
                                [](const auto& d) { return d.missingCopies() <= 0; }),
                 issues.end());
    if (auto change =
            CheckInUndo::markReceived(m_checkIn, issues, m_copies->value(), m_receivedOn->date()))
        pushChange(std::move(*change));
    refresh();
}

void CheckInWindow::undoSelected()
{
    std::vector<CheckIn::DueIssue> issues = selectedIssues();
    issues.erase(std::remove_if(issues.begin(), issues.end(),
                                [](const auto& d) { return d.received.copies == 0; }),
                 issues.end());
    if (auto change = CheckInUndo::takeBack(m_checkIn, issues))
        pushChange(std::move(*change));
    refresh();
}

void CheckInWindow::pushChange(CheckInChange change)
{
    auto kept = std::make_shared<CheckInChange>(std::move(change));
    Connection* db = &m_db.connection;
    m_undo->push(
        kept->name, [db, kept] { return CheckInUndo::undo(*db, *kept); },
        [db, kept] { return CheckInUndo::redo(*db, *kept); });
}

bool CheckInWindow::makeClaimSlip()
{
    m_checkIn.reload();
    m_slip = std::make_unique<ClaimSlip>(
        m_checkIn.claims(m_until->date(), m_includeClaimed->isChecked()));
    m_claimedButton->setEnabled(m_slip->rowCount() > 0);
    if (m_slip->rowCount() > 0)
        return true;
    Prompter::instance().message(this, QStringLiteral("提示"),
                                 QStringLiteral("截至%1没有要催缺的期次。")
                                     .arg(m_until->date().toString(QStringLiteral("yyyy-MM-dd"))),
                                 Prompter::Icon::Information);
    return false;
}

void CheckInWindow::previewClaimSlip()
{
    if (!CustomerRecord::exists(m_db.customer)) {
        Prompter::instance().message(this, QStringLiteral("提示"),
                                     QStringLiteral("请先在主窗口填写客户资料。"),
                                     Prompter::Icon::Information);
        return;
    }
    if (!makeClaimSlip())
        return;
    const CustomerRecord::Customer c = CustomerRecord::read(m_db.customer);
    m_printer->setHeader(claimSlipHeader(m_until->date(), c.name, c.address, c.phone));
    m_printer->preview(ClaimSlip::columns(), m_slip.get());
}

void CheckInWindow::exportClaimSlip()
{
    if (!makeClaimSlip())
        return;
    ListOutput::exportTo(
        this,
        QStringLiteral("催缺单%1.xls").arg(m_until->date().toString(QStringLiteral("yyyyMMdd"))),
        ClaimSlip::columns(), *m_slip);
}

void CheckInWindow::markSlipClaimed()
{
    if (!m_slip || m_slip->rowCount() == 0)
        return;
    m_checkIn.markClaimed(m_slip->issues(), Clock::today());
    m_claimedButton->setEnabled(false);
    refresh();
}

bool CheckInWindow::makeDistributionSlip()
{
    const QDate day = m_receivedOn->date();
    m_distribution =
        std::make_unique<DistributionSlip>(DistributionSlip::of(m_db.connection, m_checkIn, day));
    if (m_distribution->rowCount() > 0)
        return true;
    Prompter::instance().message(
        this, QStringLiteral("提示"),
        QStringLiteral("%1没有登记到刊的期次。").arg(day.toString(QStringLiteral("yyyy-MM-dd"))),
        Prompter::Icon::Information);
    return false;
}

void CheckInWindow::previewDistributionSlip()
{
    if (!CustomerRecord::exists(m_db.customer)) {
        Prompter::instance().message(this, QStringLiteral("提示"),
                                     QStringLiteral("请先在主窗口填写客户资料。"),
                                     Prompter::Icon::Information);
        return;
    }
    if (!makeDistributionSlip())
        return;
    const CustomerRecord::Customer c = CustomerRecord::read(m_db.customer);
    m_printer->setHeader(distributionSlipHeader(m_receivedOn->date(), c.name, c.address, c.phone));
    m_printer->preview(DistributionSlip::columns(), m_distribution.get());
}

void CheckInWindow::exportDistributionSlip()
{
    if (!makeDistributionSlip())
        return;
    ListOutput::exportTo(this,
                         QStringLiteral("分送单%1.xls")
                             .arg(m_receivedOn->date().toString(QStringLiteral("yyyyMMdd"))),
                         DistributionSlip::columns(), *m_distribution);
}

void CheckInWindow::addSupplement()
{
    std::vector<CheckIn::DueIssue> issues = selectedIssues();
    if (issues.empty())
        return;
    const CheckIn::DueIssue& d = issues.front();
    m_checkIn.addSupplement(d.issue.code, d.issue.kind, d.issue.title, m_copies->value(),
                            m_receivedOn->date(), QStringLiteral("增刊"));
    refresh();
}

void CheckInWindow::markCombined()
{
    std::vector<CheckIn::DueIssue> issues = selectedIssues();
    if (issues.empty())
        return;
    m_checkIn.markCombined(issues, m_receivedOn->date());
    refresh();
}

void CheckInWindow::toggleNotComing()
{
    std::vector<CheckIn::DueIssue> issues = selectedIssues();
    if (issues.empty())
        return;
    const bool takeBack = std::all_of(issues.begin(), issues.end(), [](const auto& d) {
        return d.status == CheckIn::Status::NotComing;
    });
    if (takeBack)
        m_checkIn.takeBackNotComing(issues);
    else
        m_checkIn.markNotComing(issues, Clock::today());
    refresh();
}
