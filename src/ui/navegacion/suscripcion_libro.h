#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QWidget;

// Reloads a screen when the ledger tables it shows change, wherever the
// write was made (a form, the assistant, an import on a worker). A hidden
// screen reloads when it is shown again. The screen calls `cargando()` as
// each of its loads starts, so news that the load already read, such as the
// save that closed the page above it, costs no second load.
class SuscripcionLibro : public QObject {
    Q_OBJECT
public:
    SuscripcionLibro(QWidget *pantalla, QSet<QString> tablas, std::function<void()> recargar);

    void cargando();
    bool pendiente() const { return _pendiente; }
    // While held (a sheet open over the screen that reloads it once when it
    // closes), news waits; letting go reloads if something is still unread.
    void retener();
    void soltar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void alCambiar(const QSet<QString> &tablas);
    void recargarSiHaceFalta();

    QPointer<QWidget> _pantalla;
    QSet<QString> _tablas;
    std::function<void()> _recargar;
    quint64 _leida = 0;
    bool _pendiente = false;
    int _retenida = 0;
};
