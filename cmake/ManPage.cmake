# cmake -DPAGE=FILE -P ManPage.cmake: help2man fills every paragraph, so a command's example
# line ("e.g. ...") would run into its description; a line break keeps it a line of its own.
file(READ ${PAGE} text)
string(REPLACE "\ne.g. " "\n.br\ne.g. " text "${text}")
file(WRITE ${PAGE} "${text}")
