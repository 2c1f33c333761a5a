#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// One picture of the gallery: a name and how to build what it shows. The
// widget is shown at the gallery's window size and grabbed.
struct Escena {
    QString nombre;
    std::function<QWidget *()> crear;
    // Runs after the widget is shown and laid out, before the grab: opens a
    // dialog or sheet over it, types into a field.
    std::function<void(QWidget *)> preparar = {};
};

// Each area adds its screens here.
QList<Escena> escenasArranque();
QList<Escena> escenasPiezas();

// A demo ledger in the current documents folder, so screens show real data.
void llenarLibroDemo();
