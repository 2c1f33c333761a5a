#pragma once

#include "database/modelos/transaccion_recurrente.h"
#include "database/repositorios/presupuesto_repositorio.h"

#include <QAbstractButton>
#include <QLabel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

// Pieces of the dashboard and its frame that no other screen uses.

// One line that never wraps and may shrink: a long text ends in an
// ellipsis. The accessible name keeps the whole text.
class EtiquetaLinea : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaLinea(const QString &texto, QWidget *padre = nullptr);
    QString completo() const { return _completo; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QString _completo;
};

// The change against last month: an arrow and "12.3% vs. last month".
// Hidden when there is no change to show.
class ChipVariacion : public QWidget {
    Q_OBJECT
public:
    ChipVariacion(std::optional<double> valor, std::optional<QColor> colorForzado = std::nullopt, bool sobreVerde = false,
                  QWidget *padre = nullptr);
    std::optional<double> valor() const { return _valor; }
    QColor color() const { return _color; }
    QString texto() const;
    // "12.3%" for 12.34 and for -12.34: the arrow carries the sign.
    static QString textoPorcentaje(double valor);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    std::optional<double> _valor;
    QColor _color;
    QColor _fondo;
};

// The dark green card of the total balance, with the emerald glow in the
// dark theme.
class FondoSaldoTotal : public QWidget {
    Q_OBJECT
public:
    explicit FondoSaldoTotal(QWidget *padre = nullptr);
    static constexpr int kMargenBrillo = 12;

protected:
    void paintEvent(QPaintEvent *e) override;
};

// A circle tinted with a colour, holding an icon; optionally glowing.
class CirculoIcono : public QWidget {
    Q_OBJECT
public:
    CirculoIcono(const QString &icono, const QColor &color, int diametro, bool brillo, QWidget *padre = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString _icono;
    QColor _color;
    int _diametro;
    bool _brillo;
};

// A rounded bar filled to a fraction.
class BarraProgreso : public QWidget {
    Q_OBJECT
public:
    BarraProgreso(double fraccion, const QColor &color, int alto, QWidget *padre = nullptr);
    double fraccion() const { return _fraccion; }
    QColor color() const { return _color; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    double _fraccion;
    QColor _color;
};

// One item of the bottom bar: an icon over a one-line label.
class ItemBarra : public QAbstractButton {
    Q_OBJECT
public:
    ItemBarra(const QString &icono, const QString &texto, bool resaltado, QWidget *padre = nullptr);
    bool resaltado() const { return _resaltado; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString _icono;
    bool _resaltado;
};

// The bottom bar: four items around a notch that holds the new-transaction
// button.
class BarraInferior : public QWidget {
    Q_OBJECT
public:
    explicit BarraInferior(QWidget *padre = nullptr);
    void agregar(ItemBarra *item);
    static constexpr int kAlto = 64;
    static constexpr int kHueco = 56;
    static constexpr int kRadioMuesca = 34;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QList<ItemBarra *> _items;
};

// The side drawer over the dashboard: a dimmed screen and a panel from the
// left. Clicking outside or Escape closes it.
class CajonLateral : public QWidget {
    Q_OBJECT
public:
    explicit CajonLateral(QWidget *sobre);
    // Adds an entry; `accion` runs after the drawer has closed. Without an
    // action the entry is shown disabled.
    QAbstractButton *agregarEntrada(const QString &nombreObjeto, const QString &icono, const QString &texto,
                                    std::function<void()> accion);
    void agregarDivisor();
    void abrir();
    void cerrar();
    bool abierto() const { return _abierto; }
    QWidget *panel() const { return _panel; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void colocar(qreal progreso);

    QWidget *_panel;
    QVBoxLayout *_entradas;
    qreal _progreso = 0;
    bool _abierto = false;
    QVariantAnimation _animacion;
};

// The content of the notifications sheet. It works on copies: confirming or
// skipping removes the item here at once; the dashboard reloads when the
// sheet closes.
class ContenidoNotificaciones : public QWidget {
    Q_OBJECT
public:
    ContenidoNotificaciones(QList<TransaccionRecurrente> pendientes, QList<AlertaPresupuesto> alertas,
                            QHash<qint64, QString> nombresCuentas, bool presupuestoDisponible, QWidget *padre = nullptr);

    bool cambiado() const { return _cambiado; }
    const QList<TransaccionRecurrente> &pendientes() const { return _pendientes; }
    const QList<AlertaPresupuesto> &alertas() const { return _alertas; }
    void confirmar(int indice);
    void omitir(int indice);

    static bool excedida(const AlertaPresupuesto &alerta);
    // "Over budget", or "At 80%" with the share rounded to a whole number.
    static QString insignia(const AlertaPresupuesto &alerta);

signals:
    void verPresupuesto();

private:
    void construir();
    QWidget *tarjetaPendientes();
    QWidget *tarjetaAlertas();

    QList<TransaccionRecurrente> _pendientes;
    QList<AlertaPresupuesto> _alertas;
    QHash<qint64, QString> _nombresCuentas;
    bool _presupuestoDisponible;
    bool _cambiado = false;
    QVBoxLayout *_layout;
    QWidget *_cuerpo = nullptr;
};
