#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class QCalendarWidget;

// The date picker: a calendar limited to [minimo, maximo], OK and Cancel.
class DialogoFecha : public QDialog {
    Q_OBJECT
public:
    DialogoFecha(const QDate &inicial, const QDate &minimo, const QDate &maximo, QWidget *padre = nullptr);
    QDate fecha() const;
    QCalendarWidget *calendario() const { return _calendario; }

    // Shows the dialog; the chosen date, or none when cancelled.
    static std::optional<QDate> elegir(QWidget *padre, const QDate &inicial, const QDate &minimo, const QDate &maximo);

private:
    QCalendarWidget *_calendario;
};
