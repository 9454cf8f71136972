# cmake -DTEMPLATE=... -DOUT=... -DWASM=... -DDATA=... -P page.cmake: the page, told the byte
# counts of the game's two large files, so that its loading line has a total also when the
# server sends them gzipped (a compressed answer's Content-Length is not what arrives).
file(SIZE ${WASM} ZENDRILO_WASM_BYTES)
file(SIZE ${DATA} ZENDRILO_DATA_BYTES)
configure_file(${TEMPLATE} ${OUT} @ONLY)
