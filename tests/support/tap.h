#pragma once

#include <QTest>
#include <QWidget>

// Taps `root` at `pos` the way a finger would: the widget under the point receives the press,
// and what it does not take goes on to its parents. (QTest sends a widget's events to that
// widget itself, whatever lies at the position.)
inline QWidget* tapTarget(QWidget* root, QPoint pos) {
    QWidget* target = root->childAt(pos);
    return target ? target : root;
}

inline void tap(QWidget* root, QPoint pos) {
    QWidget* target = tapTarget(root, pos);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(root, pos));
}
