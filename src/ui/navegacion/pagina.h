#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// A full-window screen pushed on the navigator: a title bar with a back
// arrow, and a body. It closes with a result (true after a save).
class Pagina : public QWidget {
    Q_OBJECT
public:
    explicit Pagina(const QString &titulo, bool conVolver = true, QWidget *padre = nullptr);

    void establecerTitulo(const QString &titulo);
    void establecerCuerpo(QWidget *cuerpo);
    QWidget *cuerpo() const { return _cuerpo; }
    void agregarAccion(QWidget *accion);
    QWidget *barraTitulo() const { return _barra; }
    // Hides the title bar, for screens shown at the root.
    void ocultarBarra();

public slots:
    void cerrar(bool resultado = false);

signals:
    void cerrada(bool resultado);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QWidget *_barra;
    QLabel *_titulo;
    QToolButton *_volver = nullptr;
    QHBoxLayout *_acciones;
    QVBoxLayout *_layout;
    QWidget *_cuerpo = nullptr;
    bool _cerrada = false;
};
