#pragma once

#include "ui/widgets/boton_progreso.h"

// The round floating action button: one icon on the primary colour, a soft
// shadow, and a ring while focused. By default it keeps to the bottom-right
// corner of its parent; a screen that docks it elsewhere places it itself.
// While busy the icon gives way to a small progress circle.
class BotonFlotante : public BotonProgreso {
    Q_OBJECT
public:
    enum class Anclaje { esquina, libre };

    BotonFlotante(const QString &ligadura, const QString &descripcion, QWidget *padre, Anclaje anclaje = Anclaje::esquina);

    static constexpr int kDiametro = 56;
    // Room around the circle for the shadow and the focus ring.
    static constexpr int kMargen = 4;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    void colocar();

    QString _ligadura;
    Anclaje _anclaje;
};
