#pragma once
// What an end-to-end test does with the program's windows: log in, find the
// virtual probe, go on to the module attributes page, and type, choose and
// click on a page by its controls' object names. Virtual time throughout.
#include "chuankou.h"
#include "clock.h"
#include "denglu.h"
#include "simline.h"
#include "zhujiemian.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace EndToEnd {

inline QString text(QWidget *page, const char *name) { return page->findChild<QLabel *>(name)->text(); }
inline QString field(QWidget *page, const char *name) { return page->findChild<QLineEdit *>(name)->text(); }
inline void click(QWidget *page, const char *name)
{
    QTest::mouseClick(page->findChild<QPushButton *>(name), Qt::LeftButton);
}
inline void type(QWidget *page, const char *field, const QString &text)
{
    auto *edit = page->findChild<QLineEdit *>(field);
    edit->clear();
    QTest::keyClicks(edit, text);
}
inline void choose(QWidget *page, const char *combo, int index)
{
    page->findChild<QComboBox *>(combo)->setCurrentIndex(index);
}

// Logs in, opens the port, finds the probe, and goes on through the live
// display to the module attributes page, as a technician does.
inline QWidget *toModuleAttributes(denglu &login, VirtualProbe &probe, ManualClock &clock)
{
    zhujiemian *main = login.mainWindow();
    main->hub()->setLineFactory([&probe] { return new SimSerialLine(&probe); });
    QTest::keyClicks(login.findChild<QLineEdit *>("le_mima"), "1389");
    click(&login, "bt_denglu");
    click(main->currentPage(), "bt_dakaichuankou");
    click(main->currentPage(), "bt_duqu");
    clock.advance(5000);
    click(main->currentPage(), "bt_queding"); // live display
    clock.advance(500);
    click(main->currentPage(), "bt_queding"); // module attributes
    return main->currentPage();
}

} // namespace EndToEnd
