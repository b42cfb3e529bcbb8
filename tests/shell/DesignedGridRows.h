#pragma once

#include <QRectF>
#include <QString>
#include <QTest>

// The controls that must keep their designed places however the bottom band is fitted: the grid
// (960 twips down, cells 855 x 660), the 735-twip thumbnail capture, the file list and the grid's
// scroll bar. Adds the columns "control" and "designed" and a row for each.
inline void addDesignedGridRows()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRectF>("designed");
    QTest::newRow("first cell") << "Image1" << QRectF(5280, 960, 855, 660);
    QTest::newRow("last cell") << "Image20" << QRectF(7845, 3600, 855, 660);
    QTest::newRow("thumbnail capture") << "ThumbCreater" << QRectF(3720, 0, 735, 735);
    QTest::newRow("file list") << "File1" << QRectF(2760, 875, 2350, 3400);
    QTest::newRow("grid scroll bar") << "Scroll" << QRectF(9050, 960, 255, 3255);
}
