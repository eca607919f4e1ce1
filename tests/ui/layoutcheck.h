#pragma once
// Looks at a window as it is drawn: every text at least the smallest point
// size, every text whole inside its widget, every text-bearing widget inside
// its parent and on no other text. Returns one line per fault found.
#include "scaling.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <qwt_plot.h>
#include <qwt_scale_widget.h>
#include <qwt_text_label.h>

namespace LayoutCheck {

inline QString nameOf(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QWidget *p = w->parentWidget();
    return p && !p->isWindow() && !p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))
               ? p->objectName() + QLatin1Char('/') + name
               : name;
}

inline double points(const QFont &font, const QWidget *w)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / w->logicalDpiY();
}

inline QString plain(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The part of rect (in w's coordinates) that w's parents leave visible.
inline QRect visiblePart(const QWidget *w, QRect rect)
{
    QPoint offset(0, 0);
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        offset += p->pos();
        const QWidget *parent = p->parentWidget();
        if (parent)
            rect &= QRect(QPoint(0, 0), parent->size()).translated(-offset);
    }
    return rect;
}

// Where lines of text in font, aligned in room, put ink: their width and
// the rows from the top of the first letter to the foot of the last.
inline QRect inkRect(const QString &text, const QFont &font, Qt::Alignment alignment, const QRect &room)
{
    const QFontMetrics m(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, m.horizontalAdvance(line));
    const int block = m.height() + (lines.size() - 1) * m.lineSpacing();
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, alignment, QSize(width, block), room);
    const int firstBaseline = box.top() + m.ascent();
    const int lastBaseline = firstBaseline + (lines.size() - 1) * m.lineSpacing();
    const int top = firstBaseline + m.tightBoundingRect(lines.first()).top();
    const int bottom = lastBaseline + m.tightBoundingRect(lines.last()).bottom();
    return QRect(QPoint(box.left(), qMin(top, box.center().y())), QPoint(box.right(), qMax(bottom, box.center().y())));
}

inline bool drawsText(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() && !label->movie() && label->pixmap(Qt::ReturnByValue).isNull();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->text().isEmpty();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QGroupBox *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QwtTextLabel *>(w)
           || qobject_cast<const QwtScaleWidget *>(w);
}

// A spin box's line edit, a combo box's: checked with their owner.
inline bool partOfAnother(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    return p && (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p));
}

inline void checkFont(const QWidget *w, QStringList &faults)
{
    const double pt = points(w->font(), w);
    if (pt < kMinimumPointSize)
        faults << QStringLiteral("%1: font %2 pt").arg(nameOf(w)).arg(pt);
    if (auto *label = qobject_cast<const QwtTextLabel *>(w)) {
        const QwtText t = label->text();
        if (t.testPaintAttribute(QwtText::PaintUsingTextFont) && points(t.font(), w) < kMinimumPointSize)
            faults << QStringLiteral("%1: title font %2 pt").arg(nameOf(w)).arg(points(t.font(), w));
    }
    if (auto *combo = qobject_cast<const QComboBox *>(w)) {
        if (points(combo->view()->font(), w) < kMinimumPointSize)
            faults << QStringLiteral("%1: list font %2 pt").arg(nameOf(w)).arg(points(combo->view()->font(), w));
    }
}

// The text's ink must lie inside what the widget shows of room.
inline void needs(const QWidget *w, const QString &what, const QRect &ink, const QRect &room, QStringList &faults)
{
    const QRect shown = visiblePart(w, room);
    if (!shown.contains(ink))
        faults << QStringLiteral("%1: \"%2\" takes %3,%4 %5x%6, shows %7,%8 %9x%10")
                      .arg(nameOf(w), what.left(60))
                      .arg(ink.x())
                      .arg(ink.y())
                      .arg(ink.width())
                      .arg(ink.height())
                      .arg(shown.x())
                      .arg(shown.y())
                      .arg(shown.width())
                      .arg(shown.height());
}

inline void needsLine(const QWidget *w, const QString &text, const QFont &font, Qt::Alignment alignment,
                      const QRect &room, QStringList &faults)
{
    needs(w, text, inkRect(text, font, alignment, room), room, faults);
}

// Each check returns where the widget draws its text, in its own coordinates.
inline QRect checkLabel(const QLabel *label, QStringList &faults)
{
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (label->wordWrap() || rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        if (rich)
            doc.setHtml(label->text());
        else
            doc.setPlainText(label->text());
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        // A word longer than the line is not broken: it shows as the widest line.
        const QSize size(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, room);
        needs(label, label->text(), text, room, faults);
        return text;
    }
    // With a buddy, "&" marks the shortcut letter and is not drawn.
    const QString text = label->buddy() ? plain(label->text()) : label->text();
    const QRect ink = inkRect(text, label->font(), label->alignment(), room);
    needs(label, text, ink, room, faults);
    return ink;
}

inline QRect checkButton(const QAbstractButton *button, QStringList &faults)
{
    QStyleOptionButton o;
    o.initFrom(button);
    o.text = button->text();
    QRect room;
    if (auto *push = qobject_cast<const QPushButton *>(button)) {
        o.features = push->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &o, push);
        // The text may reach into the bevel above and below, not beyond the
        // button; beside it, it keeps clear of the rounded edge of the image.
        room.setTop(qMin(room.top(), 1));
        room.setBottom(qMax(room.bottom(), push->height() - 2));
        room.setLeft(qMax(room.left(), 4));
        room.setRight(qMin(room.right(), push->width() - 5));
    } else {
        const bool radio = qobject_cast<const QRadioButton *>(button);
        room = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                               &o, button);
    }
    const bool push = qobject_cast<const QPushButton *>(button);
    needsLine(button, plain(button->text()), button->font(), push ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter,
              room, faults);
    return room;
}

inline QRect checkLineEdit(const QLineEdit *edit, QStringList &faults)
{
    QStyleOptionFrame o;
    o.initFrom(edit);
    o.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, edit) : 0;
    // The line edit keeps two pixels each side of its text.
    const QRect room = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &o, edit)
                           .marginsRemoved(edit->textMargins())
                           .adjusted(2, 0, -2, 0);
    const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
    needsLine(edit, text.isEmpty() ? QStringLiteral("0") : text, edit->font(),
              QStyle::visualAlignment(Qt::LeftToRight, edit->alignment()), room, faults);
    return room;
}

inline QRect checkComboBox(const QComboBox *combo, QStringList &faults)
{
    QStyleOptionComboBox o;
    o.initFrom(combo);
    o.editable = combo->isEditable();
    o.frame = combo->hasFrame();
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo);
    // Whichever item is chosen must show whole, clear of the arrow.
    for (int i = 0; i < combo->count(); ++i)
        needsLine(combo, combo->itemText(i), combo->font(), Qt::AlignLeft | Qt::AlignVCenter,
                  room.adjusted(0, 0, -2, 0), faults);
    return room;
}

inline QRect checkSpinBox(const QAbstractSpinBox *spin, QStringList &faults)
{
    QStyleOptionSpinBox o;
    o.initFrom(spin);
    o.frame = spin->hasFrame();
    o.subControls = QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    o.buttonSymbols = spin->buttonSymbols();
    const QRect room = spin->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxEditField, spin);
    QString widest = spin->text();
    if (auto *s = qobject_cast<const QSpinBox *>(spin))
        widest = s->prefix() + QString::number(s->maximum()) + s->suffix();
    needsLine(spin, widest, spin->font(), Qt::AlignLeft | Qt::AlignVCenter, room.adjusted(2, 0, -2, 0), faults);
    return room;
}

inline QRect checkText(const QWidget *w, QStringList &faults)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return checkLabel(label, faults);
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return checkButton(button, faults);
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return checkLineEdit(edit, faults);
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return checkComboBox(combo, faults);
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return checkSpinBox(spin, faults);
    if (auto *box = qobject_cast<const QGroupBox *>(w)) {
        const QRect title(8, 0, w->width() - 16, QFontMetrics(box->font()).height());
        needsLine(box, box->title(), box->font(), Qt::AlignLeft | Qt::AlignTop, title, faults);
        return title;
    }
    return w->rect();
}

// Every fault of window as it is shown now.
// Han characters and their punctuation come from whichever CJK font the
// system has; every other sign a label shows (a unit above all) must be in
// the label's own font. Drawn from a fallback, a sign depends on the fonts
// and the locale of the machine: WenQuanYi Micro Hei, first in the fallback
// under a Chinese locale, lists U+2103 but draws it empty.
inline bool fromCjkFont(uint c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
           || (c >= 0xFF00 && c <= 0xFFEF);
}

inline void checkGlyphs(const QWidget *w, QStringList &faults)
{
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(w))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(w))
        text = button->text();
    if (Qt::mightBeRichText(text))
        return;
    const QFontMetrics m(w->font());
    const QRawFont raw = QRawFont::fromFont(w->font());
    for (const uint c : text.toUcs4()) {
        if (c <= 0x20 || fromCjkFont(c))
            continue;
        if (!raw.supportsCharacter(c))
            faults << QStringLiteral("%1: \"%2\" is not in %3").arg(nameOf(w), QString::fromUcs4(&c, 1), raw.familyName());
    }
}

// The letter after a single "&": Alt and that letter reach the control.
inline QChar mnemonicOf(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        ++i;
    }
    return QChar();
}

// Two controls on one Alt letter: the letter only moves the focus between
// them, and a button so marked is never pressed by it.
inline void checkMnemonics(const QWidget *window, QStringList &faults)
{
    QMap<QChar, QString> taken;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(w))
            text = label->buddy() ? label->text() : QString();
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        const QChar key = mnemonicOf(text);
        if (key.isNull())
            continue;
        if (taken.contains(key))
            faults << QStringLiteral("%1 and %2 share Alt+%3").arg(taken[key], nameOf(w), key);
        else
            taken.insert(key, nameOf(w));
    }
}

// A list that takes Tab for its own cells keeps the keyboard in it: the
// buttons after it are reached only by a mouse or an Alt letter.
inline void checkTabTraps(const QWidget *window, QStringList &faults)
{
    for (const QAbstractItemView *v : window->findChildren<QAbstractItemView *>())
        if (v->isVisibleTo(window) && v->tabKeyNavigation() && (v->focusPolicy() & Qt::TabFocus)
            && !qobject_cast<const QComboBox *>(v->parentWidget()) && v->parentWidget()
            && !v->parentWidget()->inherits("QComboBoxPrivateContainer"))
            faults << QStringLiteral("%1 keeps Tab among its cells").arg(nameOf(v));
}

inline QStringList faultsOf(const QWidget *window)
{
    QStringList faults;
    checkMnemonics(window, faults);
    checkTabTraps(window, faults);
    QVector<QPair<const QWidget *, QRect>> texts;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !drawsText(w) || partOfAnother(w))
            continue;
        checkFont(w, faults);
        checkGlyphs(w, faults);
        const QRect text = checkText(w, faults);
        // A plot lays out its own axes, their corners meeting.
        if (!qobject_cast<const QwtScaleWidget *>(w))
            texts.append({w, QRect(w->mapTo(window, text.topLeft()), text.size())});
    }
    // Two texts on one another: neither can be read whole.
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            const QWidget *a = texts[i].first, *b = texts[j].first;
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            if (texts[i].second.intersects(texts[j].second))
                faults << QStringLiteral("%1 overlaps %2").arg(nameOf(a), nameOf(b));
        }
    }
    return faults;
}

} // namespace LayoutCheck
