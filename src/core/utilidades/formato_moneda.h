#pragma once

#include <QString>

// Every amount on screen and in PDF reports: US notation whatever the
// interface language ("$1,234.50", "-$80.00").
QString formatearMoneda(double monto);
