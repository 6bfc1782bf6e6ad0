{
TEMPLATE=t>>
}
{FIELD=Age>>HINT=Age = years at last birthday, e.g. 5 = five>>MAXCHARS=3>>}{FIELD=Parish>>HINT=church = parish}{FIELD=B>>HINT=x}{FIELD=C>>WIDTH=5>>}
