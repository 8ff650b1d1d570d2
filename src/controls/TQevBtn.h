#pragma once

#include "controls/ColorValue.h"
#include "controls/QevBtnTypes.h"

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// The program's push button: an owner-drawn face in one of three shapes, a
// frame shading from FrameColor into the face, a glyph from the built-in set
// and a caption with a text effect. Clicks (signal clicked()) on a left
// release over the button, on Enter while focused and on the caption's
// accelerator (Alt+letter, see QevBtnAccelerators; nothing to hook up in the
// window). The space bar does not click.
class TQevBtn : public QWidget {
    Q_OBJECT
public:
    explicit TQevBtn(QWidget* parent = nullptr);
    // A button as the windows place them: named, captioned, with its glyph kind.
    static TQevBtn* create(QWidget* parent, const QString& name, const QString& caption, TKind kind,
                           const QRect& geometry);
    ~TQevBtn() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    TColor buttonColor() const { return m_buttonColor; }
    void setButtonColor(TColor c);
    TColor enterColor() const { return m_enterColor; }
    void setEnterColor(TColor c);
    TColor frameColor() const { return m_frameColor; }
    void setFrameColor(TColor c);
    int frameWidth() const { return m_frameWidth; }
    void setFrameWidth(int value);
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int value);
    TShapeG shape() const { return m_shape; }
    void setShape(TShapeG shape);

    // The glyph strip. Assigning one sets Kind to lgNone; while
    // TransparentColor is none it takes the strip's bottom-left pixel.
    QImage glyph() const { return m_glyph; }
    void setGlyph(const QImage& glyph);
    TBmpLayout glyphLayout() const { return m_glyphLayout; }
    void setGlyphLayout(TBmpLayout layout);
    // Setting a new kind loads its bitmap; raises AppError "Resource <name>
    // not found" when it is missing, keeping the new kind and the old picture.
    TKind kind() const { return m_kind; }
    void setKind(TKind kind);
    quint8 glyphsNum() const { return m_glyphsNum; }
    void setGlyphsNum(int value);
    int glyphSpace() const { return m_glyphSpace; }
    void setGlyphSpace(int value);
    TTextStyle textStyle() const { return m_textStyle; }
    void setTextStyle(TTextStyle style);
    TColor transparentColor() const { return m_transparentColor; }
    void setTransparentColor(TColor c);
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
    QColor resolve(TColor c) const;
    void paintFace(QPainter& painter, QColor& innermost);
    void paintGlyph(QPainter& painter, const QPoint& at, const QColor& innermost);
    void paintCaption(QPainter& painter, const QPoint& at, const QSize& box);
    void paintFocusRect(QPainter& painter);

    TColor m_buttonColor;
    TColor m_enterColor;
    bool m_showFocused = true;
    bool m_pressed = false;
    TColor m_frameColor;
    int m_frameWidth = 6;
    int m_cornerRadius = 2;
    TShapeG m_shape = shRectangle;
    TTextStyle m_textStyle = txRaised;
    QImage m_glyph;
    quint8 m_glyphsNum = 2;
    int m_glyphSpace = 2;
    TBmpLayout m_glyphLayout = lyLeft;
    TKind m_kind = lgNone;
    TColor m_transparentColor;
    bool m_hover = false;
    bool m_leftDown = false; // a left press on this button awaits its release
    QString m_caption;

    // Written by every left or middle press on any glyph button, read by the
    // release: buttons share it, as they share the one mouse.
    static bool s_pressLatch;
};
