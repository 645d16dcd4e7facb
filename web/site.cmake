# Finishes the built site: writes its worker with the build's version, a hash of the files the
# worker keeps, and a gzip copy beside each file that compresses.
#   cmake -DSITE=build-web/site -DWORKER=web/sw.js -P web/site.cmake
set(kept index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png)
set(hashes "")
foreach(name ${kept})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 DW_SITE_VERSION)
configure_file(${WORKER} ${SITE}/sw.js @ONLY)

find_program(GZIP gzip REQUIRED)
foreach(name index.html index.js index.wasm index.data manifest.webmanifest sw.js)
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${SITE}/${name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${SITE}/${name}")
  endif()
endforeach()
