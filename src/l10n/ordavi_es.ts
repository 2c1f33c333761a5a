<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>DialogoFecha</name>
    <message>
        <source>Select date</source>
        <translation>Seleccionar fecha</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>EstiloCategoria</name>
    <message>
        <source>Salary</source>
        <translation>Salario</translation>
    </message>
    <message>
        <source>Other income</source>
        <translation>Otros ingresos</translation>
    </message>
    <message>
        <source>Food</source>
        <translation>Comida</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Housing</source>
        <translation>Vivienda</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Salud</translation>
    </message>
    <message>
        <source>Entertainment</source>
        <translation>Entretenimiento</translation>
    </message>
    <message>
        <source>Clothing</source>
        <translation>Ropa</translation>
    </message>
    <message>
        <source>Other expenses</source>
        <translation>Otros gastos</translation>
    </message>
</context>
<context>
    <name>Frecuencia</name>
    <message>
        <source>Daily</source>
        <translation>Diaria</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Biweekly</source>
        <translation>Quincenal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Annual</source>
        <translation>Anual</translation>
    </message>
</context>
<context>
    <name>IndicadorProgreso</name>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>Pagina</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>PantallaErrorInicio</name>
    <message>
        <source>Failed to Start</source>
        <translation>Error al iniciar</translation>
    </message>
    <message>
        <source>The application could not start. Please close the app and reopen it. If the problem persists, contact support.</source>
        <translation>No se pudo iniciar la aplicación. Por favor cierra la app y vuelve a abrirla. Si el problema persiste, contacta a soporte.</translation>
    </message>
    <message>
        <source>Technical details</source>
        <translation>Detalles técnicos</translation>
    </message>
</context>
<context>
    <name>PantallaProvisional</name>
    <message>
        <source>Screen in construction</source>
        <translation>Pantalla en construcción</translation>
    </message>
</context>
<context>
    <name>PickerMes</name>
    <message>
        <source>Select month</source>
        <translation>Seleccionar mes</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Año anterior</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Año siguiente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Plataforma</name>
    <message>
        <source>Choose a picture</source>
        <translation>Elegir una imagen</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
</context>
<context>
    <name>ScheduleCLinea</name>
    <message>
        <source>Business Income</source>
        <translation>Ingresos del negocio</translation>
    </message>
    <message>
        <source>Advertising</source>
        <translation>Publicidad</translation>
    </message>
    <message>
        <source>Car &amp; Truck</source>
        <translation>Vehículo / Transporte</translation>
    </message>
    <message>
        <source>Commissions &amp; Fees</source>
        <translation>Comisiones y honorarios</translation>
    </message>
    <message>
        <source>Contract Labor</source>
        <translation>Mano de obra contratada</translation>
    </message>
    <message>
        <source>Depreciation</source>
        <translation>Depreciación</translation>
    </message>
    <message>
        <source>Employee Benefits</source>
        <translation>Beneficios de empleados</translation>
    </message>
    <message>
        <source>Insurance (non-health)</source>
        <translation>Seguro (no salud)</translation>
    </message>
    <message>
        <source>Interest — Mortgage</source>
        <translation>Interés hipotecario</translation>
    </message>
    <message>
        <source>Interest — Other</source>
        <translation>Interés — otro</translation>
    </message>
    <message>
        <source>Legal &amp; Professional</source>
        <translation>Legal y profesional</translation>
    </message>
    <message>
        <source>Office Expense</source>
        <translation>Gastos de oficina</translation>
    </message>
    <message>
        <source>Rent/Lease — Vehicles</source>
        <translation>Renta vehículos / equipo</translation>
    </message>
    <message>
        <source>Rent/Lease — Property</source>
        <translation>Renta — local de negocio</translation>
    </message>
    <message>
        <source>Repairs &amp; Maintenance</source>
        <translation>Reparaciones y mantenimiento</translation>
    </message>
    <message>
        <source>Supplies</source>
        <translation>Suministros</translation>
    </message>
    <message>
        <source>Taxes &amp; Licenses</source>
        <translation>Impuestos y licencias</translation>
    </message>
    <message>
        <source>Travel</source>
        <translation>Viajes</translation>
    </message>
    <message>
        <source>Meals (50% deductible)</source>
        <translation>Comidas (50% deducible)</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Servicios básicos</translation>
    </message>
    <message>
        <source>Wages</source>
        <translation>Salarios</translation>
    </message>
    <message>
        <source>Other Expenses</source>
        <translation>Otros gastos</translation>
    </message>
</context>
<context>
    <name>dialogos</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>fabrica</name>
    <message>
        <source>Terms and Privacy</source>
        <translation>Términos y privacidad</translation>
    </message>
    <message>
        <source>I agree and continue</source>
        <translation>Acepto y continuar</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenida</translation>
    </message>
    <message>
        <source>Go to Ordavi Finance</source>
        <translation>Ir a Ordavi Finance</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Bloqueada</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Panel principal</translation>
    </message>
    <message>
        <source>Turn protection off</source>
        <translation>Desactivar protección</translation>
    </message>
    <message>
        <source>Protect Ordavi Finance</source>
        <translation>Protege Ordavi Finance</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
</context>
</TS>