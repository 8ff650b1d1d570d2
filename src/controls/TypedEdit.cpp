#include "controls/TypedEdit.h"

#include <QPainter>

#include "common/Clock.h"
#include "controls/HintController.h"
#include "controls/Prompter.h"
#include "editing/DateTimeCompletion.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Qt's line edit has no limit of 0; its own "no limit" is 32767.
constexpr int QtNoLimit = 32767;

// The character a key press types, as the field's rules see it: Backspace 8,
// Enter 13, Escape 27, a printable character, or none (shortcuts, arrows...).
QChar typedChar(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Backspace:
        return (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ? QChar() : QChar(8);
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QChar();
    const QString t = e->text();
    return (t.size() == 1 && t.at(0).isPrint()) ? t.at(0) : QChar();
}

} // namespace

TypedEdit::TypedEdit(QWidget* parent) : QLineEdit(parent)
{
    m_color = m_colorOnNotFocus;
    m_fontColor = m_fontColorOnNotFocus;
    m_separators = EditSeparators::fromLocale(QLocale::system());
    m_values.valueDate = DateTimeCompletion::dateValue(Clock::today());
    m_values.valueTime = DateTimeCompletion::timeValue(Clock::now().time());
    setMouseTracking(true); // mouse rests arm the hint bubble
    setFrame(false);        // paintEvent draws the flat one-pixel border
    setAutoFillBackground(true);
    setTextMargins(2, 1, 1, 1);
    setTabStop(true);
    connect(this, &QLineEdit::textChanged, this, &TypedEdit::textWasChanged);
    if (HintController* hint = HintController::instance())
        hint->registerField(this, [this](const QPoint& pos) { return showTextHint(pos); });
    updateLook();
}

TypedEdit::~TypedEdit()
{
    if (HintController* hint = HintController::instance())
        hint->unregisterField(this);
}

void TypedEdit::setColorOnFocus(ColorCode c)
{
    m_colorOnFocus = c;
    if (m_entered && !isReadOnly()) {
        m_color = c;
        updateLook();
    }
}

void TypedEdit::setColorOnNotFocus(ColorCode c)
{
    m_colorOnNotFocus = c;
    if (!m_entered) {
        m_color = c;
        updateLook();
    }
}

void TypedEdit::setFontColorOnFocus(ColorCode c)
{
    m_fontColorOnFocus = c;
    if (m_entered && !isReadOnly()) {
        m_fontColor = c;
        updateLook();
    }
}

void TypedEdit::setFontColorOnNotFocus(ColorCode c)
{
    m_fontColorOnNotFocus = c;
    if (!m_entered) {
        m_fontColor = c;
        updateLook();
    }
}

void TypedEdit::setEditAlign(EditAlignment a)
{
    if (a == m_settings.editAlign)
        return;
    m_settings.editAlign = a;
    const Qt::Alignment h = a == EditAlignment::Right    ? Qt::AlignRight
                            : a == EditAlignment::Center ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

void TypedEdit::setMaxLengthValue(int n)
{
    m_maxLength = qMax(0, n);
    applyLengthLimit();
}

// Qt cuts a text longer than a new limit; the limit only has to stop further
// typing. So Qt's limit never goes below the text's length, and follows the
// text down to MaxLength as characters are deleted.
void TypedEdit::applyLengthLimit()
{
    const int limit = m_maxLength > 0 ? qMax(m_maxLength, int(text().size())) : QtNoLimit;
    if (maxLength() != limit)
        setMaxLength(limit);
}

EditSettings TypedEdit::settings() const
{
    EditSettings s = m_settings;
    s.readOnly = isReadOnly();
    return s;
}

// The focus colours go through the palette and the flat single border is
// drawn by paintEvent. A style sheet would do both in one line, but every
// re-applied style sheet drops the font the field inherits from its window.
void TypedEdit::updateLook()
{
    QPalette p = palette();
    const QColor background = ColorValue::toQColor(m_color, p);
    const QColor text = ColorValue::toQColor(m_fontColor, p);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, background);
        p.setColor(group, QPalette::Window, background);
        p.setColor(group, QPalette::Text, text);
    }
    p.setColor(QPalette::Disabled, QPalette::Base, background);
    p.setColor(QPalette::Disabled, QPalette::Window, background);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    update();
}

void TypedEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TypedEdit::resetHintIfCurrent()
{
    HintController* hint = HintController::instance();
    if (hint && hint->isCurrent(this))
        hint->resetHint();
}

void TypedEdit::textWasChanged()
{
    applyLengthLimit();
    if (m_applying)
        return; // the text set by the rules themselves; they ran on it already
    apply(EditRules::changed(text(), m_settings.editType, m_values, m_separators.decimal));
}

void TypedEdit::apply(const EditOutcome& outcome)
{
    m_values = outcome.values;
    for (const EditEvent& e : outcome.events) {
        switch (e.kind) {
        case EditEvent::SetText: {
            // Keep the caret where the user typed, less what was removed before it.
            const int caret = cursorPosition() - (text().size() - e.text.size());
            m_applying = true;
            setText(e.text);
            m_applying = false;
            setCursorPosition(qBound(0, caret, int(e.text.size())));
            break;
        }
        case EditEvent::Message:
            Prompter::instance().message(this, Prompter::instance().productTitle(), e.text,
                                         Prompter::Icon::None);
            break;
        case EditEvent::Change:
            Q_EMIT contentChanged();
            break;
        }
    }
}

void TypedEdit::keyPressEvent(QKeyEvent* event)
{
    resetHintIfCurrent();
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        m_overWrite = !m_overWrite;
        event->accept();
        return;
    }
    const QChar ch = typedChar(event);
    if (ch.isNull()) { // editing keys and shortcuts; Qt's read-only state guards the text
        QLineEdit::keyPressEvent(event);
        return;
    }

    const int selLength = int(selectedText().size());
    if (auto sel =
            EditRules::overwriteStep(m_overWrite, int(text().size()), cursorPosition(), selLength))
        setSelection(sel->start, sel->length);
    const int length = int(selectedText().size());
    const int start = length > 0 ? selectionStart() : cursorPosition();
    const KeyOutcome k = EditRules::filterKey({ch, text(), start, length, m_maxLength, m_overWrite},
                                              settings(), m_separators.decimal);
    if (k.maxLength >= 0)
        setMaxLengthValue(k.maxLength);
    if (k.fontColor != KeyFontColor::Unchanged) {
        m_fontColor =
            k.fontColor == KeyFontColor::OnOverWrite ? m_fontColorOnOverWrite : m_fontColorOnFocus;
        updateLook();
    }
    if (k.restoreEntryText)
        setText(m_entryText);
    if (k.moveFocus) {
        event->accept();
        // Qt marks a window for drawn focus frames only when Tab or an arrow
        // key moved the focus; Enter moves it just the same, so say so.
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        focusNextChild(); // the next tab stop of the window, wrapping round
        return;
    }
    if (k.verdict != KeyVerdict::Pass) {
        event->accept(); // a refused Escape must not close the dialog either
        return;
    }
    if (k.ch == ch) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(k.ch),
                      event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

void TypedEdit::mousePressEvent(QMouseEvent* event)
{
    resetHintIfCurrent();
    QLineEdit::mousePressEvent(event);
}

void TypedEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (m_textHint && event->buttons() == Qt::NoButton &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
        !hasFocus()) {
        if (HintController* hint = HintController::instance())
            hint->armHint(this);
    }
    QLineEdit::mouseMoveEvent(event);
}

void TypedEdit::leaveEvent(QEvent* event)
{
    resetHintIfCurrent();
    QLineEdit::leaveEvent(event);
}

void TypedEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Focus coming back from a message box or another window is no entering.
    if (!m_entered)
        enterField(event->reason());
}

void TypedEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Another window taking the focus (a message box of this very field, say)
    // is no leaving while this field's window stays up. isHidden(), not
    // isVisible(): a window being hidden is still "visible" when its
    // deactivation arrives.
    const bool windowSwitch =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (m_entered && !(windowSwitch && !window()->isHidden()))
        leaveField();
}

void TypedEdit::enterField(Qt::FocusReason reason)
{
    m_entered = true;
    const EnterOutcome e = EditRules::entering(settings(), m_maxLength, m_widthOnFocus);
    if (e.maxLength >= 0)
        setMaxLengthValue(e.maxLength);
    // Auto-select on entering other than by a click; the right-aligned and
    // centred fields keep the caret instead, as multi-line edits do.
    const bool multiLine = m_settings.editAlign == EditAlignment::Right ||
                           m_settings.editAlign == EditAlignment::Center;
    if (reason != Qt::MouseFocusReason && !multiLine)
        selectAll();
    else if (multiLine && hasSelectedText())
        deselect();
    if (e.focusLook) {
        m_color = m_colorOnFocus;
        m_fontColor = m_fontColorOnFocus;
        updateLook();
        m_entryText = text();
    }
    if (e.widen) {
        m_savedWidth = width();
        m_widthSaved = true;
        resize(m_widthOnFocus, height());
    }
    Q_EMIT fieldEntered();
}

void TypedEdit::leaveField()
{
    m_entered = false;
    m_color = m_colorOnNotFocus;
    m_fontColor = m_fontColorOnNotFocus;
    updateLook();
    if (m_widthSaved) {
        resize(m_savedWidth, height());
        m_widthSaved = false;
    }
    if (m_settings.editType == EditType::Float && m_settings.editPrecision > 0)
        m_separators.decimal = EditSeparators::fromLocale(QLocale::system()).decimal;
    apply(EditRules::leaving(text(), settings(), m_values, m_separators, Clock::now()));
    resetHintIfCurrent();
    Q_EMIT fieldLeft();
}

bool TypedEdit::showTextHint(const QPoint& cursorPos)
{
    Q_UNUSED(cursorPos);
    HintController* hint = HintController::instance();
    if (!hint)
        return false;
    hint->setFont(font());
    const int borderAllowance = 4; // flat single border
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    if (textWidth <= width() - borderAllowance)
        return false;
    // From the client origin, just inside the one-pixel border, to the text's
    // width plus 5; the bubble adds 4 pixels at the bottom, so it ends up as
    // tall as the field.
    const QPoint topLeft = mapToGlobal(QPoint(1, 1));
    const QPoint right = mapToGlobal(QPoint(1 + textWidth + 5, 1));
    hint->showHint(QRect(topLeft.x(), topLeft.y(), right.x() - topLeft.x(), height() - 4), text());
    return true;
}
