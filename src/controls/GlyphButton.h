#pragma once

#include "controls/ColorValue.h"
#include "glyph/GlyphButtonTypes.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// The program's push button: an owner-drawn face in one of three shapes, a
// frame shading from FrameColor into the face, a glyph from the built-in set
// and a caption with a text effect. Clicks (signal clicked()) on a left
// release over the button, on Enter or the space bar while focused and on the
// caption's accelerator (Alt+letter, see GlyphButtonAccelerators; nothing to hook
// up in the window). Screen readers see it as a push button named by its caption
// (GlyphButtonAccessible).
class GlyphButton : public QWidget {
    Q_OBJECT
public:
    explicit GlyphButton(QWidget* parent = nullptr);
    // A button as the windows place them: named, captioned, with its glyph kind.
    static GlyphButton* create(QWidget* parent, const QString& name, const QString& caption,
                               Glyph kind, const QRect& geometry);
    ~GlyphButton() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    ColorCode buttonColor() const { return m_buttonColor; }
    void setButtonColor(ColorCode c);
    ColorCode enterColor() const { return m_enterColor; }
    void setEnterColor(ColorCode c);
    ColorCode frameColor() const { return m_frameColor; }
    void setFrameColor(ColorCode c);
    int frameWidth() const { return m_frameWidth; }
    void setFrameWidth(int value);
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int value);
    ButtonShape shape() const { return m_shape; }
    void setShape(ButtonShape shape);

    // The glyph strip. Assigning one sets Kind to Glyph::None; while
    // TransparentColor is none it takes the strip's bottom-left pixel.
    QImage glyph() const { return m_glyph; }
    void setGlyph(const QImage& glyph);
    GlyphLayout glyphLayout() const { return m_glyphLayout; }
    void setGlyphLayout(GlyphLayout layout);
    // Setting a new kind loads its bitmap; raises AppError "Resource <name>
    // not found" when it is missing, keeping the new kind and the old picture.
    Glyph kind() const { return m_kind; }
    void setKind(Glyph kind);
    quint8 glyphsNum() const { return m_glyphsNum; }
    void setGlyphsNum(int value);
    int glyphSpace() const { return m_glyphSpace; }
    void setGlyphSpace(int value);
    CaptionStyle textStyle() const { return m_textStyle; }
    void setTextStyle(CaptionStyle style);
    ColorCode transparentColor() const { return m_transparentColor; }
    void setTransparentColor(ColorCode c);
    bool showFocused() const { return m_showFocused; }
    void setShowFocused(bool on) { m_showFocused = on; }

    bool isPressed() const { return m_pressed; }
    bool isHovered() const { return m_hover; }
    // Width of one glyph cell: glyph width div GlyphsNum.
    int glyphCellWidth() const;

    // The click operation: focus (with ShowFocused), repaint, release the
    // pressed look, raise clicked().
    void click();

    QSize sizeHint() const override { return {75, 22}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void press(Qt::MouseButton button, const QPoint& pos);
    void loadKindGlyph();
    QColor faceColor() const;
    QColor resolve(ColorCode c) const;
    void paintFace(QPainter& painter, QColor& innermost);
    void paintGlyph(QPainter& painter, const QPoint& at, const QColor& innermost);
    void paintCaption(QPainter& painter, const QPoint& at, const QSize& box);
    void paintFocusRect(QPainter& painter);

    ColorCode m_buttonColor;
    ColorCode m_enterColor;
    bool m_showFocused = true;
    bool m_pressed = false;
    ColorCode m_frameColor;
    int m_frameWidth = 6;
    int m_cornerRadius = 2;
    ButtonShape m_shape = ButtonShape::Rectangle;
    CaptionStyle m_textStyle = CaptionStyle::Raised;
    QImage m_glyph;
    quint8 m_glyphsNum = 2;
    int m_glyphSpace = 2;
    GlyphLayout m_glyphLayout = GlyphLayout::Left;
    Glyph m_kind = Glyph::None;
    ColorCode m_transparentColor;
    bool m_hover = false;
    bool m_leftDown = false; // a left press on this button awaits its release
    QString m_caption;

    // Written by every left or middle press on any glyph button, read by the
    // release: buttons share it, as they share the one mouse.
    static bool s_pressLatch;
};
