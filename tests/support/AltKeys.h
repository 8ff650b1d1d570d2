#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

// What is wrong with the Alt keys of controls shown together (`texts`, as
// their captions read, & marking the key): a control without one, or two
// sharing one (a shared key only moves between them). `counted` gets the
// number of keys found.
inline QStringList altKeyProblems(const QStringList& texts, int* counted = nullptr)
{
    QStringList problems;
    QHash<QKeySequence, QString> taken;
    for (const QString& text : texts) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            problems << text + QStringLiteral(" has no Alt key");
        else if (taken.contains(key))
            problems
                << QStringLiteral("%1 and %2 share %3").arg(taken.value(key), text, key.toString());
        else
            taken.insert(key, text);
    }
    if (counted)
        *counted = int(taken.size());
    return problems;
}

// The same for a window's buttons, boxes and labelled fields. `withoutKey`:
// object names allowed none (a dialog's Cancel, which Esc presses).
inline QStringList altKeyProblems(const QWidget& window, const QStringList& withoutKey = {},
                                  int* counted = nullptr)
{
    QStringList texts;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const bool control = qobject_cast<QPushButton*>(b) || qobject_cast<QCheckBox*>(b) ||
                             qobject_cast<QRadioButton*>(b);
        if (control && !withoutKey.contains(b->objectName()))
            texts << b->text();
    }
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy())
            texts << l->text();
    return altKeyProblems(texts, counted);
}
