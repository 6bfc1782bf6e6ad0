{
TEMPLATE=t>>
}
{
FIELD=A>>
HINT=see {vol. 2} page>>
MAXCHARS=7>>
COLUMNSYNC=3
}
{
FIELD=B>>
HINT = }{ and {{ >>
HINT=lost end
}
