#pragma once

#include <QStackedWidget>
#include <functional>

class Pagina;

// The page stack of the main window: the root screen at the bottom, pages
// pushed over it. A page's result reaches the opener's callback when it
// closes.
class Navegador : public QStackedWidget {
    Q_OBJECT
public:
    explicit Navegador(QWidget *padre = nullptr);

    void establecerRaiz(QWidget *raiz);
    QWidget *raiz() const;
    void empujar(Pagina *pagina, std::function<void(bool)> alCerrar = {});
    int profundidad() const { return count() - 1; }
    Pagina *paginaActual() const;
    // The first pushed page that is busy, or none: the window's closing and
    // the re-lock wait for it (see Pagina::ocupar).
    Pagina *paginaOcupada() const;
    // Closes every pushed page and open dialog or sheet without delivering
    // results: nothing of the ledger may stay visible behind the lock screen.
    // With `conservarBorradores` the pages' unsaved input is kept in memory
    // (see Borrador) to be offered again after the unlock.
    void cerrarTodo(bool conservarBorradores = false);

    // The navigator that holds a widget.
    static Navegador *de(QWidget *widget);
    // Opens a page over the screen that holds `desde`: pushed on its window's
    // navigator, or in a window of its own where there is none (the gallery,
    // a test).
    static void abrir(QWidget *desde, Pagina *pagina, std::function<void(bool)> alCerrar = {});

signals:
    void paginaCerrada();
    // No pushed page is busy any more.
    void liberado();
};
