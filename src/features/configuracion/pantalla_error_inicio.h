#pragma once

#include <QWidget>

// Shown when start-up failed: what happened, and the error's own text under
// a collapsed "Technical details". No way forward but closing the app.
class PantallaErrorInicio : public QWidget {
    Q_OBJECT
public:
    explicit PantallaErrorInicio(const QString &error, QWidget *padre = nullptr);
};
