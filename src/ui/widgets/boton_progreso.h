#pragma once

#include <QIcon>
#include <QPushButton>

class IndicadorProgreso;

// A button for work that takes a moment (saving, unlocking): while busy it
// is disabled and shows a small turning circle in place of its text and
// icon, keeping its size and its filled look.
class BotonProgreso : public QPushButton {
    Q_OBJECT
public:
    // `variante` is one of the theme's button variants ("relleno", "contorno"…).
    explicit BotonProgreso(const QString &texto, const QString &variante = QStringLiteral("relleno"), QWidget *padre = nullptr);

    void establecerOcupado(bool ocupado);
    bool ocupado() const { return _ocupado; }
    // The circle's colour; by default the variant's text colour.
    void establecerColorIndicador(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *e) override;
    // The turning circle, for buttons that paint themselves.
    IndicadorProgreso *indicador() const { return _indicador; }

private:
    void centrarIndicador();

    IndicadorProgreso *_indicador;
    bool _ocupado = false;
    QString _textoReposo;
    QIcon _iconoReposo;
    int _anchoReposo = 0;
};
