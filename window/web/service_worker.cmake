# Writes the site's service worker from its template: the list of the site's files, and a cache
# name made from their contents, so that a new build replaces what browsers keep.
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -P service_worker.cmake
set(files index.html manifest.webmanifest icon.svg
          icon-192.png icon-512.png icon-maskable.png)
set(all "")
set(quoted "'./'")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND all "${hash}")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 FALLORIX_SITE_HASH "${all}")
string(SUBSTRING ${FALLORIX_SITE_HASH} 0 16 FALLORIX_SITE_HASH)
set(FALLORIX_SITE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
