"""One module per interface atlas; each builds its Atlas from the shared drawing helpers."""
