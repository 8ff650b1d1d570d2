#pragma once

#include "common/Settings.h"
#include "serials/CheckIn.h"
#include "serials/CheckInUndo.h"

#include <QWidget>
#include <memory>

class CheckInModel;
class ClaimSlip;
class DistributionSlip;
class Database;
class OrderListPrinter;
class QCheckBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableView;
class WindowUndo;

// 到刊登记: the issues due up to a date with their status; marks the selected
// ones received (all copies or N, on a date) or takes that back, checks in a
// 增刊 or a 合刊, marks an issue 不再催缺, and draws up the claim slip (催缺单)
// of the late ones and the day's distribution slip (分送单) for the preview or
// a file. Below the list, the notes: the orders whose dates are estimated or
// that bring no issue, with the reason, and the periodicals whose pattern the
// clerk corrected. A check-in and its take-back are undone and redone on the
// window's own stack. Only wires the controls; the work is CheckIn's and
// CheckInUndo's.
class CheckInWindow : public QWidget {
    Q_OBJECT
public:
    CheckInWindow(Database& db, const Settings& settings, QWidget* parent = nullptr);
    ~CheckInWindow() override;

    void refresh();          // lists the issues again from the file
    void markSelected();     // 登记到刊
    void undoSelected();     // 撤销登记
    void previewClaimSlip(); // 催缺单
    void exportClaimSlip();  // 输出催缺单
    void markSlipClaimed();  // 标记已催
    // 分送单: the issues checked in on the 到刊日期 day, shared out to the
    // unit's departments, for the preview or a file.
    void previewDistributionSlip();
    void exportDistributionSlip();
    void addSupplement();   // 登记增刊: for the periodical of the selected row
    void markCombined();    // 登记合刊: the selected issue and the next
    void toggleNotComing(); // 不再催缺, or takes it back

    QTableView* issueList() const { return m_list; }
    CheckInModel* model() const { return m_model; }
    QDateEdit* dateField() const { return m_until; }
    QSpinBox* copiesField() const { return m_copies; }
    OrderListPrinter* printer() const { return m_printer; }
    const ClaimSlip* claimSlip() const { return m_slip.get(); }
    WindowUndo* changes() const { return m_undo; } // 撤销 and 重做
    QDateEdit* receivedOnField() const { return m_receivedOn; }
    const DistributionSlip* distributionSlip() const { return m_distribution.get(); }
    QListWidget* notesList() const { return m_notes; }

private:
    void buildLayout();
    std::vector<CheckIn::DueIssue> selectedIssues() const;
    bool makeClaimSlip(); // false when nothing is late
    void pushChange(CheckInChange change);
    bool makeDistributionSlip(); // false when nothing came that day
    void listNotes();

    Database& m_db;
    CheckIn m_checkIn;
    CheckInModel* m_model = nullptr;
    QTableView* m_list = nullptr;
    QDateEdit* m_until = nullptr;
    QCheckBox* m_onlyMissing = nullptr;
    QCheckBox* m_includeClaimed = nullptr;
    QSpinBox* m_copies = nullptr;
    QDateEdit* m_receivedOn = nullptr;
    QPushButton* m_claimedButton = nullptr;
    QListWidget* m_notes = nullptr;
    OrderListPrinter* m_printer = nullptr;
    std::unique_ptr<ClaimSlip> m_slip;
    WindowUndo* m_undo = nullptr;
    std::unique_ptr<DistributionSlip> m_distribution;
};
