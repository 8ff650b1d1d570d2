#pragma once

#include <QLabel>

// The website link: blue text, red under the pointer, a hand cursor; a click
// opens the address in the default browser.
class LinkPanel : public QLabel {
    Q_OBJECT
public:
    LinkPanel(const QString& address, QWidget* parent = nullptr);
    QString address() const { return m_address; }

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setTextColor(const QColor& color);
    QString m_address;
};
