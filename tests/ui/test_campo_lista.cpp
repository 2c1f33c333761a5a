/*
 * Qt Test cases for the list field CampoLista and the segmented selector SelectorSegmentado, all
 * drawn with the light theme set once in initTestCase. Most cases build a Formulario, which places
 * the field inside a tall scrolled column as a real screen would. They then fill the field with
 * establecerOpciones and check the field's combo box, its accessibility interface, the
 * indiceCambiado signal and the visible text. Cases that measure the popup, scroll the form or
 * elide text first wait for the window to be exposed, because sizes and geometry settle only once
 * it is shown.
 */
#include "comun/entorno_prueba.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/selector_segmentado.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Builds n labels "Entry 1" through "Entry n", counting from 1; an n of zero or less gives an
// empty list.
QStringList entradas(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("Entry %1").arg(i);
    return r;
}

// A tall form in a scroll area, the field in the middle, as screens use it.
struct Formulario {
    // Owns the whole form: the column widget passed to setWidget and the field laid out inside it
    // are destroyed together with the Formulario.
    QScrollArea area;
    // Non-owning pointer into the column; it stays valid only as long as area lives.
    CampoLista *campo;

    // Trace: 600 pixels of spacing above the field, a 500-pixel viewport and a scroll value of 400
    // put the field's top about 200 pixels down the visible area, with content left to scroll both
    // up and down.
    explicit Formulario(const QString &etiqueta = QStringLiteral("Category"))
    {
        auto *columna = new QWidget;
        auto *l = new QVBoxLayout(columna);
        l->addSpacing(600);
        campo = new CampoLista(etiqueta, QStringLiteral("campoPrueba"));
        l->addWidget(campo);
        l->addSpacing(600);
        area.setWidgetResizable(true);
        area.setWidget(columna);
        area.resize(420, 500);
        area.show();
        area.verticalScrollBar()->setValue(400);
    }
};

} // namespace

class TestCampoLista : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other case, so all colours and metrics come from one palette.
    void initTestCase() { AppTheme::aplicar(AppTheme::light()); }

    // The list opens tall enough for its entries, up to ten, then scrolls.
    void listaMuestraSusFilas_data()
    {
        QTest::addColumn<int>("cuantas");
        QTest::newRow("two") << 2;
        QTest::newRow("four") << 4;
        QTest::newRow("ten") << 10;
        QTest::newRow("twenty scroll") << 20;
    }

    // The popup viewport must hold visibles rows, from one pixel short up to half a row over; with
    // 20-pixel rows and four entries, that is 79 to 90 pixels.
    void listaMuestraSusFilas()
    {
        QFETCH(int, cuantas);
        Formulario f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        // Index 0 is chosen, so the popup opens with an item current.
        f.campo->establecerOpciones(entradas(cuantas), 0);
        QComboBox *combo = f.campo->combo();
        combo->showPopup();
        QAbstractItemView *vista = combo->view();
        QTRY_VERIFY(vista->isVisible());
        const int alto = vista->sizeHintForRow(0);
        QVERIFY(alto > 0);
        const int visibles = std::min(cuantas, CampoLista::kFilasVisibles);
        // The window system applies the new size a moment later.
        QTRY_VERIFY2(vista->viewport()->height() >= visibles * alto - 1 && vista->viewport()->height() <= visibles * alto + alto / 2,
                     qPrintable(QStringLiteral("viewport %1 for %2 rows of %3").arg(vista->viewport()->height()).arg(visibles).arg(alto)));
        // The popup may scroll only when there are more entries than kFilasVisibles.
        QCOMPARE(vista->verticalScrollBar()->maximum() > 0, cuantas > CampoLista::kFilasVisibles);
        // Closes the popup before f and its field are destroyed.
        combo->hidePopup();
    }

    // A screen reader names the field by its label and reads the choice as its value.
    void nombreAccesibleEsLaEtiqueta()
    {
        // The accessible name comes from the label given to the constructor, not from the combo's
        // current text.
        Formulario f(QStringLiteral("Space"));
        f.campo->establecerMarcador(QStringLiteral("Choose a space"));
        f.campo->establecerOpciones({QStringLiteral("Household"), QStringLiteral("Shop")}, 0);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(f.campo->combo());
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::ComboBox);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Space"));
        QCOMPARE(i->text(QAccessible::Value), QStringLiteral("Household"));
        // With index -1 nothing is chosen, so the screen reader reads the placeholder from
        // establecerMarcador as the value.
        f.campo->establecerOpciones({QStringLiteral("Household")}, -1);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Space"));
        QCOMPARE(i->text(QAccessible::Value), QStringLiteral("Choose a space"));
    }

    // Turning the wheel over the field scrolls the form and leaves the choice.
    void ruedaDesplazaElFormulario()
    {
        Formulario f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.area));
        f.campo->establecerOpciones(entradas(5), 2);
        QSignalSpy cambios(f.campo, &CampoLista::indiceCambiado);
        QComboBox *combo = f.campo->combo();
        // The combo holds focus, so the case proves the wheel is passed on even when the field is
        // focused.
        combo->setFocus();
        const int antes = f.area.verticalScrollBar()->value();
        const QPointF punto(10, 10);
        // An angle delta of -120 is one downward notch, sent straight to the combo rather than to
        // the scroll area.
        QWheelEvent rueda(punto, combo->mapToGlobal(punto), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(combo, &rueda);
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(cambios.count(), 0);
        // A downward notch must raise the scroll area's value, so the event reached the form.
        QVERIFY(f.area.verticalScrollBar()->value() > antes);
    }

    // Only the user's choices are reported; nothing chosen shows dimmed.
    void opcionesSinAvisoYVacioAtenuado()
    {
        Formulario f;
        QSignalSpy cambios(f.campo, &CampoLista::indiceCambiado);
        // Filling the options emits nothing, even with no choice made.
        f.campo->establecerOpciones(entradas(3), -1);
        QCOMPARE(cambios.count(), 0);
        // The dynamic property "vacio" stays true while nothing is chosen; it is what the dimmed
        // look is keyed on.
        QCOMPARE(f.campo->combo()->property("vacio").toBool(), true);
        // A change made on the combo itself does count: exactly one emission, carrying the new
        // index 1.
        f.campo->combo()->setCurrentIndex(1);
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.first().first().toInt(), 1);
        QCOMPARE(f.campo->combo()->property("vacio").toBool(), false);
    }

    // A long value ends in "…" at the field's width; a short one is whole.
    void valorLargoTerminaEnPuntos()
    {
        // A bare 180-pixel window, with no scroll area, so the field's width is fixed by the
        // window.
        QWidget ventana;
        auto *l = new QVBoxLayout(&ventana);
        auto *campo = new CampoLista(QStringLiteral("To account"), QStringLiteral("campoPrueba"));
        l->addWidget(campo);
        ventana.resize(180, 120);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const QString largo = QStringLiteral("Joint household checking account at the credit union downtown");
        campo->establecerOpciones({QStringLiteral("Cash"), largo}, 0);
        QCOMPARE(campo->textoVisible(), QStringLiteral("Cash"));
        campo->combo()->setCurrentIndex(1);
        // The shown text must end in U+2026 and be shorter than the full value.
        QVERIFY(campo->textoVisible().endsWith(QChar(0x2026)));
        QVERIFY(campo->textoVisible().size() < largo.size());
        // A wider field shows more of it.
        const qsizetype estrecho = campo->textoVisible().size();
        ventana.resize(400, 120);
        // QTRY is needed because the text is recomputed only after the resize is handled.
        QTRY_VERIFY(campo->textoVisible().size() > estrecho);
    }

    // The first segment added becomes current; the second and third arguments become its
    // objectName and, optionally, an icon. establecerActual changes the checked button without
    // emitting elegido, while a click emits once with the index.
    void selectorSegmentado()
    {
        SelectorSegmentado s;
        QPushButton *a = s.agregar(QStringLiteral("PIN"), QStringLiteral("segA"));
        QPushButton *b = s.agregar(QStringLiteral("Password"), QStringLiteral("segB"), QStringLiteral("key"));
        QCOMPARE(s.cantidad(), 2);
        QCOMPARE(s.actual(), 0);
        QCOMPARE(a->accessibleName(), QStringLiteral("PIN"));
        QCOMPARE(b->objectName(), QStringLiteral("segB"));
        QSignalSpy elegidos(&s, &SelectorSegmentado::elegido);
        s.establecerActual(1);
        QCOMPARE(s.actual(), 1);
        QVERIFY(b->isChecked() && !a->isChecked());
        QCOMPARE(elegidos.count(), 0);
        a->click();
        QCOMPARE(s.actual(), 0);
        QCOMPARE(elegidos.count(), 1);
        QCOMPARE(elegidos.first().first().toInt(), 0);
        // Pressing the chosen one again keeps it chosen.
        a->click();
        QCOMPARE(s.actual(), 0);
        QVERIFY(a->isChecked());
    }
};

// Supplies main for this test binary; the .moc include below is required because Q_OBJECT is
// declared in this .cpp.
ORDAVI_TEST_MAIN(TestCampoLista)
#include "test_campo_lista.moc"
