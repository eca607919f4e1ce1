// The highlighted entry of an open combo box list stands out, whatever the
// style and whatever colours a page's style sheet gives the box.
#include "popupcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStyleFactory>
#include <QtTest>

namespace {
// Styles shade a selection slightly; the colour is the highlight's all the same.
bool near(const QColor &a, const QColor &b)
{
    // Each of red, green and blue may differ by at most 8, and alpha is not compared: (6, 100,
    // 155) counts as near (0, 94, 160), but (0, 94, 170) does not.
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}
} // namespace

// Each row opens a combo box's list on a page with a style sheet and samples pixels of the list as
// drawn.
class TestComboLists : public QObject
{
    Q_OBJECT
private slots:
    // Applied once to the whole application before any row runs, as the program does when it
    // starts.
    void initTestCase() { useReadableComboLists(*qApp); }

    // Six rows, two styles by three box sheets: none (the box takes the page's background), a
    // white background, and orange text.
    void highlightStandsOut_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("boxSheet");
        for (const char *style : {"Fusion", "Windows"}) {
            QTest::addRow("%s, page background", style) << style << QString();
            QTest::addRow("%s, white box", style) << style << "background-color: rgb(255, 255, 255);";
            QTest::addRow("%s, coloured text", style) << style << "color: rgb(255, 85, 0);";
        }
    }
    void highlightStandsOut()
    {
        QFETCH(QString, style);
        QFETCH(QString, boxSheet);
        // The style is application-wide and stays until the next row sets its own.
        QApplication::setStyle(QStyleFactory::create(style));
        QDialog page;
        page.setStyleSheet("background-color: rgb(215, 238, 254);"); // the main window's
        page.resize(300, 200);
        QComboBox box(&page);
        box.setGeometry(10, 10, 180, 30);
        box.addItems({"enable", "disable", "third"});
        box.setStyleSheet(boxSheet);
        page.show();
        // The popup is shown before the current row is set, so the grab draws the list as it
        // stands open.
        box.showPopup();
        QAbstractItemView *list = box.view();
        // Row 1 is the highlighted entry; row 2 is the plain entry it is compared with.
        list->setCurrentIndex(list->model()->index(1, 0));
        const QImage shot = list->grab().toImage();
        const QRect chosen = list->visualRect(list->model()->index(1, 0));
        const QRect other = list->visualRect(list->model()->index(2, 0));
        const QColor highlight(0, 94, 160);
        // Sampled two pixels in from the row's right edge, clear of the text at its left.
        QVERIFY(near(shot.pixelColor(chosen.right() - 2, chosen.center().y()), highlight));
        QVERIFY(!near(shot.pixelColor(other.right() - 2, other.center().y()), highlight));
        // Light letters on it.
        bool white = false;
        // The inner loop stops at the first pixel lighter than 200 on the 0 to 255 scale, and
        // every later row then skips its inner loop.
        for (int y = chosen.top(); y <= chosen.bottom(); ++y)
            for (int x = chosen.left(); x <= chosen.right() && !white; ++x)
                white = shot.pixelColor(x, y).lightness() > 200;
        QVERIFY(white);
        box.hidePopup();
    }
};

QTEST_MAIN(TestComboLists)
#include "tst_combolists.moc"
