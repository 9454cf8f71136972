# cmake -DTEMPLATE=... -DOUT=... -DFILES=a|b|... -P service_worker.cmake: the service worker
# with the build's name, a hash of the site's files.
set(hashes "")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file ${FILES})
  file(SHA256 ${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 ZENDRILO_BUILD_ID "${hashes}")
string(SUBSTRING ${ZENDRILO_BUILD_ID} 0 16 ZENDRILO_BUILD_ID)
configure_file(${TEMPLATE} ${OUT} @ONLY)
