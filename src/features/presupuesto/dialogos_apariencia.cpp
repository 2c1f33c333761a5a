/*
 * Builds the dashboard's two choice dialogs from one shared helper. abrirTema and abrirIdioma each
 * turn a fixed table into Opcion entries. Each entry is marked checked when it equals the value
 * passed in, and carries the caller's callback with that entry's value already bound. abrir lays
 * the entries out as OpcionLista buttons inside a DialogoApp, opens it and puts focus on the first
 * entry. A click accepts the dialog first and then runs the entry's action.
 */
#include "features/presupuesto/dialogos_apariencia.h"

#include "ui/navegacion/dialogos.h"
#include "ui/widgets/opcion_lista.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace dialogos_apariencia {

namespace {

// Translates under the "PanelPrincipal" context, so these strings share translations with the
// dashboard; the QT_TRANSLATE_NOOP markers below name the same context so the extractor files them
// there.
QString t(const char *texto) { return QCoreApplication::translate("PanelPrincipal", texto); }

// One line of the dialog: object name, icon, label, whether it is the value in force (drawn
// checked), and the action to run once chosen; the action may be empty.
struct Opcion {
    const char *nombreObjeto;
    QString icono;
    QString texto;
    bool actual;
    std::function<void()> elegir;
};

QDialog *abrir(QWidget *padre, const QString &titulo, const char *nombreObjeto, const QList<Opcion> &opciones)
{
    auto *d = new dialogos::DialogoApp(titulo, padre);
    d->setObjectName(QString::fromLatin1(nombreObjeto));
    // The dialog frees itself when closed, so a caller must not use the returned pointer after
    // that.
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *lista = new QWidget;
    lista->setAccessibleName(titulo);
    auto *l = new QVBoxLayout(lista);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    OpcionLista *enFoco = nullptr;
    for (const Opcion &o : opciones) {
        auto *b = new OpcionLista(o.icono, o.texto, o.actual);
        b->setObjectName(QString::fromLatin1(o.nombreObjeto));
        // Copied out of the option so the lambda holds its own action; the option list belongs to
        // the caller and is gone once abrir returns.
        const auto elegir = o.elegir;
        QObject::connect(b, &QAbstractButton::clicked, d, [d, elegir] {
            // Accepted before the action runs, so the dialog is already closing when the choice
            // takes effect.
            d->accept();
            if (elegir)
                elegir();
        });
        l->addWidget(b);
        // Focus goes to the first entry, not the checked one: with "Dark" in force, focus still
        // lands on "Automatic (system)".
        if (!enFoco)
            enFoco = b;
    }
    d->establecerContenido(lista);
    // open() returns at once, so the choice only ever arrives through the clicked connections
    // above.
    d->open();
    if (enFoco)
        enFoco->setFocus();
    return d;
}

} // namespace

QDialog *abrirTema(QWidget *padre, ModoTema actual, std::function<void(ModoTema)> alElegir)
{
    QList<Opcion> opciones;
    const struct {
        ModoTema modo;
        const char *nombre;
        const char *icono;
        QString texto;
    } lista[] = {
        {ModoTema::system, "opcionTemaSistema", "brightness_auto", t(QT_TRANSLATE_NOOP("PanelPrincipal", "Automatic (system)"))},
        {ModoTema::light, "opcionTemaClaro", "light_mode", t(QT_TRANSLATE_NOOP("PanelPrincipal", "Light"))},
        {ModoTema::dark, "opcionTemaOscuro", "dark_mode", t(QT_TRANSLATE_NOOP("PanelPrincipal", "Dark"))},
    };
    for (const auto &o : lista) {
        const ModoTema modo = o.modo;
        // The mode is captured by value for each row, so each entry reports its own mode; a null
        // alElegir is checked at click time, not here.
        opciones << Opcion{o.nombre, QString::fromLatin1(o.icono), o.texto, modo == actual, [alElegir, modo] {
                               if (alElegir)
                                   alElegir(modo);
                           }};
    }
    return abrir(padre, t(QT_TRANSLATE_NOOP("PanelPrincipal", "Appearance")), "dialogoTema", opciones);
}

QDialog *abrirIdioma(QWidget *padre, const QString &actual, std::function<void(const QString &)> alElegir)
{
    QList<Opcion> opciones;
    // Each language is written in its own tongue, whatever the interface.
    const struct {
        const char *codigo;
        const char *nombre;
        QString texto;
    } lista[] = {
        {"es", "opcionEspanol", QStringLiteral("Español")},
        {"en", "opcionIngles", QStringLiteral("English")},
    };
    for (const auto &o : lista) {
        // Compared exactly with actual, so a value such as "es_ES" leaves no entry checked.
        const QString codigo = QString::fromLatin1(o.codigo);
        opciones << Opcion{o.nombre, QString(), o.texto, codigo == actual, [alElegir, codigo] {
                               if (alElegir)
                                   alElegir(codigo);
                           }};
    }
    return abrir(padre, t(QT_TRANSLATE_NOOP("PanelPrincipal", "Language")), "dialogoIdioma", opciones);
}

} // namespace dialogos_apariencia
