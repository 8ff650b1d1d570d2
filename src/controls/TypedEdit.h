#pragma once

#include "controls/ColorValue.h"
#include "editing/EditRules.h"

#include <QLineEdit>

// The single-line input field of every window. By its EditType it filters the
// characters typed, cleans its text after every change and keeps the text's
// value, and on leaving fills, formats or completes the text. Whatever its
// type it colours itself by focus, moves on with Enter, puts back its entry
// text with Escape, keeps its own overwrite mode (Insert), and shows its whole
// text in the hint bubble when the text is wider than the field.
//
// The windows only set and read text(); setting it runs the change handling.
class TypedEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(uint ColorOnFocus READ colorOnFocus WRITE setColorOnFocus)
    Q_PROPERTY(uint ColorOnNotFocus READ colorOnNotFocus WRITE setColorOnNotFocus)
    Q_PROPERTY(uint FontColorOnFocus READ fontColorOnFocus WRITE setFontColorOnFocus)
    Q_PROPERTY(uint FontColorOnNotFocus READ fontColorOnNotFocus WRITE setFontColorOnNotFocus)
    Q_PROPERTY(uint FontColorOnOverWrite READ fontColorOnOverWrite WRITE setFontColorOnOverWrite)
    Q_PROPERTY(EditType EditType READ editType WRITE setEditType)
    Q_PROPERTY(QChar EditKeyByTab READ editKeyByTab WRITE setEditKeyByTab)
    Q_PROPERTY(EditAlignment EditAlign READ editAlign WRITE setEditAlign)
    Q_PROPERTY(int EditLengthAlign READ editLengthAlign WRITE setEditLengthAlign)
    Q_PROPERTY(int EditPrecision READ editPrecision WRITE setEditPrecision)
    Q_PROPERTY(double ValueFloat READ valueFloat WRITE setValueFloat)
    Q_PROPERTY(int ValueInteger READ valueInteger WRITE setValueInteger)
    Q_PROPERTY(double ValueDate READ valueDate WRITE setValueDate)
    Q_PROPERTY(double ValueTime READ valueTime WRITE setValueTime)
    Q_PROPERTY(bool TimeSeconds READ timeSeconds WRITE setTimeSeconds)
    Q_PROPERTY(bool FirstCharUpper READ firstCharUpper WRITE setFirstCharUpper)
    Q_PROPERTY(QString FirstCharUpList READ firstCharUpList WRITE setFirstCharUpList)
    Q_PROPERTY(int WidthOnFocus READ widthOnFocus WRITE setWidthOnFocus)
    Q_PROPERTY(bool TextHint READ textHint WRITE setTextHint)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(int MaxLength READ maxLengthValue WRITE setMaxLengthValue)
    Q_PROPERTY(bool TabStop READ tabStop WRITE setTabStop)
    Q_PROPERTY(bool OverWrite READ overWrite WRITE setOverWrite)

public:
    explicit TypedEdit(QWidget* parent = nullptr);
    ~TypedEdit() override;

    ColorCode colorOnFocus() const { return m_colorOnFocus; }
    void setColorOnFocus(ColorCode c);
    ColorCode colorOnNotFocus() const { return m_colorOnNotFocus; }
    void setColorOnNotFocus(ColorCode c);
    ColorCode fontColorOnFocus() const { return m_fontColorOnFocus; }
    void setFontColorOnFocus(ColorCode c);
    ColorCode fontColorOnNotFocus() const { return m_fontColorOnNotFocus; }
    void setFontColorOnNotFocus(ColorCode c);
    ColorCode fontColorOnOverWrite() const { return m_fontColorOnOverWrite; }
    void setFontColorOnOverWrite(ColorCode c) { m_fontColorOnOverWrite = c; }
    // The colours shown now.
    ColorCode currentColor() const { return m_color; }
    ColorCode currentFontColor() const { return m_fontColor; }

    EditType editType() const { return m_settings.editType; }
    void setEditType(EditType t) { m_settings.editType = t; }
    QChar editKeyByTab() const { return m_settings.editKeyByTab; }
    void setEditKeyByTab(QChar c) { m_settings.editKeyByTab = c; }
    EditAlignment editAlign() const { return m_settings.editAlign; }
    void setEditAlign(EditAlignment a);
    int editLengthAlign() const { return m_settings.editLengthAlign; }
    void setEditLengthAlign(int l) { m_settings.editLengthAlign = l; }
    int editPrecision() const { return m_settings.editPrecision; }
    void setEditPrecision(int p) { m_settings.editPrecision = p; }

    // Plain stored values: writing one does not change the text.
    double valueFloat() const { return m_values.valueFloat; }
    void setValueFloat(double v) { m_values.valueFloat = v; }
    int valueInteger() const { return m_values.valueInteger; }
    void setValueInteger(int v) { m_values.valueInteger = v; }
    double valueDate() const { return m_values.valueDate; }
    void setValueDate(double v) { m_values.valueDate = v; }
    double valueTime() const { return m_values.valueTime; }
    void setValueTime(double v) { m_values.valueTime = v; }

    bool timeSeconds() const { return m_settings.timeSeconds; }
    void setTimeSeconds(bool s) { m_settings.timeSeconds = s; }
    bool firstCharUpper() const { return m_settings.firstCharUpper; }
    void setFirstCharUpper(bool u) { m_settings.firstCharUpper = u; }
    QString firstCharUpList() const { return m_settings.firstCharUpList; }
    void setFirstCharUpList(const QString& l) { m_settings.firstCharUpList = l; }
    int widthOnFocus() const { return m_widthOnFocus; }
    void setWidthOnFocus(int w) { m_widthOnFocus = w; }
    bool textHint() const { return m_textHint; }
    void setTextHint(bool on) { m_textHint = on; }

    // 0: no limit.
    int maxLengthValue() const { return m_maxLength; }
    void setMaxLengthValue(int n);
    // A field without a tab stop is skipped by Tab and Enter but takes a click.
    bool tabStop() const { return focusPolicy() & Qt::TabFocus; }
    void setTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }
    // The field's own overwrite mode, flipped by the Insert key.
    bool overWrite() const { return m_overWrite; }
    void setOverWrite(bool on) { m_overWrite = on; }
    QString entryText() const { return m_entryText; }

    // Shows the whole text in the hint bubble when it is wider than the field.
    // The cursor position does not affect the placement.
    virtual bool showTextHint(const QPoint& cursorPos);

Q_SIGNALS:
    void fieldEntered();
    void fieldLeft();
    void contentChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    EditSettings settings() const;
    void textWasChanged();
    void apply(const EditOutcome& outcome);
    void enterField(Qt::FocusReason reason);
    void leaveField();
    void updateLook();
    void paintEvent(QPaintEvent* event) override;
    void applyLengthLimit();
    void resetHintIfCurrent();

    EditSettings m_settings;
    EditValues m_values;
    EditSeparators m_separators;
    ColorCode m_colorOnFocus = ColorValue::White;
    ColorCode m_colorOnNotFocus = ColorValue::rgb(223, 223, 223);
    ColorCode m_fontColorOnFocus = ColorValue::Blue;
    ColorCode m_fontColorOnNotFocus = ColorValue::Black;
    ColorCode m_fontColorOnOverWrite = ColorValue::Blue;
    ColorCode m_color;
    ColorCode m_fontColor;
    int m_widthOnFocus = 0;
    bool m_textHint = true;
    int m_maxLength = 0;
    bool m_overWrite = false;
    bool m_entered = false;
    bool m_applying = false;
    bool m_widthSaved = false;
    int m_savedWidth = 0;
    QString m_entryText;
};
