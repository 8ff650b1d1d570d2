/*
 * Runs the hint bubble as a state machine: idle, armed, showing. armHint() starts the timer for a
 * field, the second tick calls that field's provider, and showHint() places and opens the window.
 * resetHint() leads back to idle from every state. Fields are held as plain pointers, so each must
 * be unregistered before it is destroyed.
 */
#include "controls/HintController.h"

#include "controls/ColorValue.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

int HintController::HintDelay = 300;
HintController* HintController::s_instance = nullptr;

HintController* HintController::create()
{
    if (!s_instance)
        s_instance = new HintController();
    return s_instance;
}

void HintController::destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

HintController* HintController::instance()
{
    return s_instance;
}

HintController::HintController()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setObjectName(QStringLiteral("THintController"));
    m_timer = new QTimer(this);
    // Needs the timer created just above, and gives it its interval.
    resetHint();
    connect(m_timer, &QTimer::timeout, this, &HintController::tick);
}

HintController::~HintController()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void HintController::registerField(QWidget* edit, HintTextProvider provider)
{
    m_edits.append(edit);
    m_providers.append(std::move(provider));
}

void HintController::unregisterField(QWidget* edit)
{
    // Done before the removal, so that m_current does not go on pointing at a field that is
    // leaving.
    if (isCurrent(edit))
        resetHint();
    const int at = int(m_edits.indexOf(edit));
    if (at < 0)
        return;
    m_edits.removeAt(at);
    m_providers.removeAt(at);
}

void HintController::armHint(QWidget* edit)
{
    // A repeated arm for the current field changes nothing, so the delay runs
    // from the first mouse move over the field.
    if (!isCurrent(edit))
        resetHint();
    if (m_current)
        return;
    m_current = edit;
    m_state = hsArmed;
    m_timer->start();
}

void HintController::resetHint()
{
    m_timer->stop();
    // HintDelay is read at each reset, so a changed value applies from the next one.
    m_timer->setInterval(HintDelay);
    m_tickCount = 0;
    if (m_state == hsShowing)
        hideBubble();
    m_current = nullptr;
    m_state = hsIdle;
}

void HintController::tick()
{
    if (m_state != hsArmed)
        return; // the timer goes on while the bubble shows; its ticks do nothing
    // The first tick only counts and the second shows: with a delay of 300 the bubble opens about
    // 600 ms after arming.
    if (m_tickCount > 0)
        showHintFor(m_current);
    else
        m_tickCount = 1;
}

void HintController::showHintFor(QWidget* edit)
{
    m_tickCount = 0;
    const int at = int(m_edits.indexOf(edit));
    // An unregistered field, an empty provider or a false result all end in a reset, which also
    // stops the timer.
    if (at >= 0 && m_providers.at(at) && m_providers.at(at)(QCursor::pos()))
        m_state = hsShowing;
    else
        resetHint();
}

QRect HintController::placeOnDesktop(QRect r, const QRect& desktop)
{
    if (r.bottom() > desktop.bottom())
        r.moveBottom(desktop.bottom());
    if (r.right() > desktop.right())
        r.moveRight(desktop.right());
    // Tested last so the left edge wins when the bubble is too wide. On a desktop of columns 0 to
    // 99, a bubble of 150 is first moved to start at -50 and then back to 0, running over on the
    // right.
    if (r.left() < desktop.left())
        r.moveLeft(desktop.left());
    return r;
}

void HintController::showHint(const QRect& rect, const QString& text)
{
    m_text = text;
    QRect r = rect.adjusted(0, 0, 0, 4);
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The virtual geometry spans all screens of the desktop, so a bubble may reach from one into
    // the next.
    if (screen)
        r = placeOnDesktop(r, screen->virtualGeometry());
    setGeometry(r);
    show();
    raise();
    update();
}

void HintController::hideBubble()
{
    hide();
}

void HintController::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorValue::toQColor(ColorValue::Aqua));
    p.setPen(Qt::black);
    // A one-pixel pen draws on the right and bottom coordinates themselves, so the rectangle is
    // reduced by one to keep those lines inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(font());
    // Inside the one-pixel frame, one pixel more; '&' is drawn as it is.
    p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               m_text);
}

void HintController::mouseMoveEvent(QMouseEvent* event)
{
    resetHint();
    QWidget::mouseMoveEvent(event);
}
