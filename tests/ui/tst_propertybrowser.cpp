/*
 * Tests the variant property manager, its editor factory and the tree browser working together.
 * The tests cover converted values, the rows shown for a property hierarchy, editors placed in the
 * tree, and deleting the manager before the browser. The two helpers read the browser's internal
 * QTreeWidget directly, so the checks are made against what is drawn rather than the browser's own
 * lists. Each test builds its own manager on the stack, except the last, which puts it on the heap
 * so it can delete it partway through.
 */
#include "qttreepropertybrowser.h"
#include "qtvarianteditorfactory.h"
#include "qtvariantproperty.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Rows as "name=text", children indented by two blanks.
QStringList rows(const QtTreePropertyBrowser& browser)
{
    QStringList out;
    // Rows are read from the first QTreeWidget found under the browser, with column 0 holding the
    // name and column 1 the value text.
    auto tree = browser.findChild<QTreeWidget*>();
    // std::function lets the lambda call itself by reference. Each depth adds two blanks, so b
    // under sub under TOP becomes "    b=2.00".
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        out << QString(2 * depth, ' ') + item->text(0) + "=" + item->text(1);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

QWidget* editorIn(const QtTreePropertyBrowser& browser, const QString& name)
{
    auto tree = browser.findChild<QTreeWidget*>();
    // MatchRecursive also searches child rows, so sub-properties are found; with duplicate names
    // the first match is used.
    const auto items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    // Editors sit in the value column; the result is null when no row has the name or the row has
    // no editor.
    return items.isEmpty() ? nullptr : tree->itemWidget(items.first(), 1);
}

} // namespace

class TestPropertyBrowser : public QObject
{
    Q_OBJECT

private slots:
    // The C locale keeps locale-dependent formatting in the compared texts, such as "1234.50",
    // independent of the system settings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void values();
    void rowsFollowProperties();
    void editorsInPlace();
    void managerGoesFirst();
};

void TestPropertyBrowser::values()
{
    QtVariantPropertyManager manager;
    QSignalSpy changed(&manager, &QtVariantPropertyManager::valueChanged);
    QtVariantProperty* text = manager.addProperty(QMetaType::QString, "Date");
    QtVariantProperty* real = manager.addProperty(QMetaType::Double, "Length");
    QtVariantProperty* group = manager.addProperty(QtVariantPropertyManager::groupTypeId(), "G");
    // QPoint is not a type this manager accepts, so addProperty returns null.
    QVERIFY(!manager.addProperty(QMetaType::QPoint, "unsupported"));

    // Values are converted to the property's type.
    text->setValue(QDate(2000, 1, 1));
    // A QDate set on a string property is stored as its ISO text.
    QCOMPARE(text->value(), QVariant(QString("2000-01-01")));
    real->setValue(1234.5);
    // A double's display text has two decimals, matching the editor's decimals checked in
    // editorsInPlace.
    QCOMPARE(real->valueText(), QString("1234.50"));
    // Two reports are expected: one for the converted date and one for the double.
    QCOMPARE(changed.count(), 2);

    // Unchanged, inconvertible and group values are not reported.
    real->setValue(1234.5);
    // A QPoint cannot convert to double, so the value stays at 1234.5, as checked below.
    real->setValue(QVariant::fromValue(QPoint(1, 2)));
    group->setValue(3);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(real->value(), QVariant(1234.5));
}

void TestPropertyBrowser::rowsFollowProperties()
{
    QtVariantPropertyManager manager;
    QtVariantProperty* top = manager.addProperty(QtVariantPropertyManager::groupTypeId(), "TOP");
    QtVariantProperty* a = manager.addProperty(QMetaType::QString, "a");
    QtVariantProperty* sub = manager.addProperty(QtVariantPropertyManager::groupTypeId(), "sub");
    QtVariantProperty* b = manager.addProperty(QMetaType::Double, "b");
    top->addSubProperty(a);
    sub->addSubProperty(b);

    QtTreePropertyBrowser browser;
    browser.addProperty(top);
    // sub joins top after top is already shown, and its own child b still appears in the rows
    // below.
    top->addSubProperty(sub); // a group joins after its parent is shown
    top->addSubProperty(top); // refused: a cycle
    sub->addSubProperty(top); // refused: a cycle
    a->setValue("x");
    b->setValue(2.0);
    // The trace is TOP at depth 0, then a and sub at depth 1, then b at depth 2; groups show empty
    // value text.
    QCOMPARE(rows(browser), QStringList({"TOP=", "  a=x", "  sub=", "    b=2.00"}));
    // Only top was added directly; sub-properties appear as rows but not in properties().
    QCOMPARE(browser.properties(), QList<QtProperty*>{top});
}

void TestPropertyBrowser::editorsInPlace()
{
    QtVariantPropertyManager manager;
    QtVariantEditorFactory factory;
    QtVariantProperty* flag = manager.addProperty(QMetaType::Bool, "flag");
    QtVariantProperty* x = manager.addProperty(QMetaType::Double, "x");
    QtTreePropertyBrowser browser;
    // Linking the factory to the manager gives each of the manager's properties an editor widget
    // in column 1.
    browser.setFactoryForManager(&manager, &factory);
    browser.addProperty(flag);
    browser.addProperty(x);
    auto box = qobject_cast<QCheckBox*>(editorIn(browser, "flag"));
    auto spin = qobject_cast<QDoubleSpinBox*>(editorIn(browser, "x"));
    QVERIFY(box && spin);
    QCOMPARE(spin->decimals(), 2);
    QCOMPARE(spin->singleStep(), 1.0);
    // The defaults for a double editor are a range of plus or minus 2147483647, a step of 1 and 2
    // decimals.
    QCOMPARE(spin->minimum(), -2147483647.0);
    QCOMPARE(spin->maximum(), 2147483647.0);

    // The spy starts after setup, so only the edits below are counted.
    QSignalSpy changed(&manager, &QtVariantPropertyManager::valueChanged);
    // An edit reaches the property once.
    spin->setValue(4.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(x->value(), QVariant(4.0));

    // A value set by the program inside the edit's own report shows in the
    // same editor and is not reported as an edit.
    connect(&manager, &QtVariantPropertyManager::valueChanged, this,
            [&](QtProperty* p) { manager.setValue(p, p == flag ? QVariant(false) : QVariant(7.0)); });
    // The slot turns 5.0 into 7.0 while the edit is still being reported; the spin box must show
    // 7.0.
    spin->setValue(5.0);
    // Checking the box is answered with false, so the box ends up unchecked.
    box->setChecked(true);
    QCOMPARE(x->value(), QVariant(7.0));
    QCOMPARE(spin->value(), 7.0);
    QCOMPARE(flag->value(), QVariant(false));
    QVERIFY(!box->isChecked());
    // The pointers are unchanged, showing the editors were updated in place rather than recreated.
    QCOMPARE(editorIn(browser, "x"), spin);
    QCOMPARE(editorIn(browser, "flag"), box);
}

void TestPropertyBrowser::managerGoesFirst()
{
    // The manager lives on the heap so it can be deleted while the browser and factory stay alive.
    auto manager = new QtVariantPropertyManager;
    QtVariantEditorFactory factory;
    QtTreePropertyBrowser browser;
    browser.setFactoryForManager(manager, &factory);
    QtVariantProperty* group = manager->addProperty(QtVariantPropertyManager::groupTypeId(), "G");
    group->addSubProperty(manager->addProperty(QMetaType::Bool, "flag"));
    browser.addProperty(group);
    QPointer<QWidget> editor = editorIn(browser, "flag");
    QVERIFY(editor);

    // Deleting the manager takes its properties out of the browser, leaving no rows and no
    // top-level properties.
    delete manager;
    QVERIFY(rows(browser).isEmpty());
    QVERIFY(browser.properties().isEmpty());
    // The editor is released later, never under the signal that it may be sending.
    QVERIFY(editor);
    // QTRY_VERIFY runs the event loop until the deferred deletion has destroyed the editor.
    QTRY_VERIFY(!editor);
}

QTEST_MAIN(TestPropertyBrowser)
#include "tst_propertybrowser.moc"
