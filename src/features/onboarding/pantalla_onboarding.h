#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <functional>

class CampoTexto;
class QAbstractAnimation;
class QButtonGroup;
class BotonProgreso;
class QPushButton;
class QStackedWidget;

// Four pages after the terms at a first start: what stays local, the user's
// own space, the first account and the categories. Finishing writes all of
// it at once.
class PantallaOnboarding : public QWidget {
    Q_OBJECT
public:
    explicit PantallaOnboarding(std::function<void()> alCompletar, QWidget *padre = nullptr);
    ~PantallaOnboarding() override;

    int pagina() const { return _pagina; }
    bool guardando() const { return _guardando; }
    QString tipoCuenta() const { return _tipoCuenta; }
    const QStringList &gastosElegidos() const { return _gastosElegidos; }
    const QStringList &ingresosElegidos() const { return _ingresosElegidos; }
    bool puedeAvanzar() const { return _puedeAvanzar(); }

    // The names offered, in the current language.
    static QStringList gastosDisponibles();
    static QStringList ingresosDisponibles();
    // The offered names that stand for a seeded category, with its code.
    static QHash<QString, QString> codigosSemilla();
    // The opening balance as typed: "," counts as ".", anything that is not a
    // number is 0.
    static double saldoDesdeTexto(const QString &texto);

    void siguiente() { _siguiente(); }
    void anterior() { _anterior(); }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QWidget *_paginaPrivacidad();
    QWidget *_paginaEspacio();
    QWidget *_paginaCuenta();
    QWidget *_paginaCategorias();

    bool _puedeAvanzar() const;
    void _siguiente();
    void _anterior();
    void _irPagina(int pagina);
    void _finalizar();
    void _actualizarNavegacion();
    void _alternar(QStringList &elegidos, const QString &nombre, bool marcado);

    std::function<void()> _alCompletar;
    int _pagina = 0;
    bool _guardando = false;
    // The rows are written; a retry only has to finish what follows them.
    bool _datosGuardados = false;
    QString _tipoCuenta = QStringLiteral("banco");
    QStringList _gastosElegidos;
    QStringList _ingresosElegidos;

    QWidget *_indicador;
    QStackedWidget *_paginas;
    QAbstractAnimation *_animacion = nullptr;
    std::function<void()> _finAnimacion;
    CampoTexto *_nombreEspacio = nullptr;
    CampoTexto *_nombreCuenta = nullptr;
    CampoTexto *_saldo = nullptr;
    QButtonGroup *_tipos = nullptr;
    QPushButton *_atras;
    BotonProgreso *_siguienteBoton;
    QPoint _inicioArrastre;
    bool _arrastrando = false;
};
