#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QTimer;

// The one hint bubble of the process. Typed edit fields register with it; a
// rest of the mouse over a field arms it, and at the second tick of its timer
// it asks the field's provider to show the whole text in the bubble.
//
// The bubble is a top-level tool-tip window that never takes the focus and
// lets mouse input through to the field below.
class HintController : public QWidget {
    Q_OBJECT

public:
    enum HintState { hsIdle = 0, hsArmed = 1, hsShowing = 2 };

    // A field's showTextHint bound to that field: cursor position in screen
    // coordinates in, true when the bubble was shown.
    using HintTextProvider = std::function<bool(const QPoint&)>;

    // The delay between ticks, in milliseconds; set before create().
    static int HintDelay;

    // Created once at start-up, before any window; destroy() at exit.
    static HintController* create();
    static void destroy();
    static HintController* instance();

    void registerField(QWidget* edit, HintTextProvider provider);
    void unregisterField(QWidget* edit);
    void armHint(QWidget* edit);
    void resetHint();
    QWidget* currentEdit() const { return m_current; }
    bool isCurrent(const QWidget* edit) const { return edit && m_current == edit; }
    // Shows `text` in the bubble over `rect` (screen coordinates), 4 pixels taller.
    void showHint(const QRect& rect, const QString& text);

    HintState state() const { return m_state; }
    int tickCount() const { return m_tickCount; }
    int registeredCount() const { return int(m_edits.size()); }
    QString hintText() const { return m_text; }
    // The timer is public so tests can see it run; they call tick() themselves.
    QTimer* timer() const { return m_timer; }
    // One timer tick (HintTimerTick).
    void tick();

    // Keeps `rect` on `desktop`: moved up, moved left, never left of its left edge.
    static QRect placeOnDesktop(QRect rect, const QRect& desktop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    HintController();
    ~HintController() override;
    void showHintFor(QWidget* edit);
    void hideBubble();

    static HintController* s_instance;

    QList<QWidget*> m_edits;             // in order of registration
    QList<HintTextProvider> m_providers; // index for index with m_edits
    QTimer* m_timer = nullptr;
    int m_tickCount = 0;
    QWidget* m_current = nullptr;
    HintState m_state = hsIdle;
    QString m_text;
};
