/*
 * A QStackedWidget used as a page stack: index 0 holds the root screen and each index above it a
 * pushed Pagina, with the top one current. empujar adds a page and wires its cerrada signal to
 * remove it, refocus the new top and pass the result to the opener's callback; its
 * ocupacionCambiada signal leads to liberado once no pushed page is busy. cerrarTodo strips the
 * stack down to the root without calling those callbacks, and abrir falls back to a window of its
 * own when no navigator holds the widget.
 */
#include "ui/navegacion/navegador.h"

#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/pagina.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

Navegador::Navegador(QWidget *padre) : QStackedWidget(padre)
{
    setObjectName(QStringLiteral("navegador"));
}

void Navegador::establecerRaiz(QWidget *raiz)
{
    cerrarTodo();
    // The old root is removed and deleted later rather than at once, so a root that led to this
    // call from one of its own handlers still exists until control returns to the event loop.
    if (QWidget *vieja = count() > 0 ? widget(0) : nullptr) {
        removeWidget(vieja);
        vieja->deleteLater();
    }
    insertWidget(0, raiz);
    setCurrentIndex(count() - 1);
}

QWidget *Navegador::raiz() const
{
    return count() > 0 ? widget(0) : nullptr;
}

Pagina *Navegador::paginaActual() const
{
    return count() > 1 ? qobject_cast<Pagina *>(widget(count() - 1)) : nullptr;
}

Pagina *Navegador::paginaOcupada() const
{
    for (int i = 1; i < count(); ++i)
        if (auto *p = qobject_cast<Pagina *>(widget(i)); p && p->ocupada())
            return p;
    return nullptr;
}

void Navegador::empujar(Pagina *pagina, std::function<void(bool)> alCerrar)
{
    connect(pagina, &Pagina::ocupacionCambiada, this, [this](bool ocupada) {
        if (!ocupada && !paginaOcupada())
            emit liberado();
    });
    addWidget(pagina);
    setCurrentWidget(pagina);
    pagina->setFocus();
    QPointer<Pagina> guardada(pagina);
    connect(pagina, &Pagina::cerrada, this, [this, guardada, alCerrar](bool resultado) {
        if (!guardada)
            return;
        // Pagina::cerrar emits cerrada at most once per page, so each page leaves the stack and
        // runs its callback once; the page below it then becomes current and takes focus.
        removeWidget(guardada);
        guardada->deleteLater();
        setCurrentIndex(count() - 1);
        if (QWidget *w = currentWidget())
            w->setFocus();
        emit paginaCerrada();
        if (alCerrar)
            alCerrar(resultado);
    });
}

void Navegador::cerrarTodo(bool conservarBorradores)
{
    // Asked before the dialogs close: a page's draft may live in one.
    if (conservarBorradores) {
        for (int i = 1; i < count(); ++i)
            if (auto *p = qobject_cast<Pagina *>(widget(i)))
                if (std::optional<Borrador> b = p->borrador())
                    borradores::guardar(*b);
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            d->reject();
    }
    HojaInferior::cerrarTodas(window());
    while (count() > 1) {
        QWidget *w = widget(count() - 1);
        removeWidget(w);
        // Blocking signals keeps a removed page from reaching the handlers connected in empujar
        // before its deferred delete, so no callback receives a result.
        w->blockSignals(true);
        w->deleteLater();
    }
    setCurrentIndex(count() - 1);
}

Navegador *Navegador::de(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *n = qobject_cast<Navegador *>(w))
            return n;
    return nullptr;
}

void Navegador::abrir(QWidget *desde, Pagina *pagina, std::function<void(bool)> alCerrar)
{
    if (Navegador *nav = de(desde)) {
        nav->empujar(pagina, std::move(alCerrar));
        return;
    }
    // With no navigator, the page becomes a top-level window sized like the opener's window and
    // deleted on close; cerrada closes it first and then hands the result on.
    pagina->setAttribute(Qt::WA_DeleteOnClose);
    pagina->resize(desde->window()->size());
    QObject::connect(pagina, &Pagina::cerrada, pagina, [pagina, alCerrar](bool resultado) {
        pagina->close();
        if (alCerrar)
            alCerrar(resultado);
    });
    pagina->show();
}
