#include "features/fiscal/datos_registro_millas.h"

#include "database/repositorios/registro_millas_repositorio.h"
#include "fiscal/tarifa_millas_irs.h"

DatosRegistroMillas DatosRegistroMillas::cargar(qint64 ambitoId, int ano)
{
    DatosRegistroMillas d;
    d.ambitoId = ambitoId;
    d.ano = ano;
    d.viajes = RegistroMillasRepositorio().obtenerPorAmbitoYAno(ambitoId, ano);
    // The total is the sum of the trips listed, so the card and the list
    // can never disagree.
    for (const RegistroMillas &v : d.viajes)
        d.totalMillas += v.millas;
    return d;
}

double DatosRegistroMillas::tarifa() const
{
    return TarifaMillasIRS::parAno(ano);
}
