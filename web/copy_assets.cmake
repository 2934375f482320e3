# Copies the native build's export for the page (web_export's pictures, layout, keys and texts) into
# the page's folder: cmake -DASSETS=DIR -DSITE=DIR -P copy_assets.cmake. Without them the page cannot
# start, so their absence is said, not hidden.
if(EXISTS ${ASSETS}/layout.json)
    file(GLOB assets ${ASSETS}/*)
    file(COPY ${assets} DESTINATION ${SITE})
else()
    message(WARNING "No ${ASSETS}/layout.json: build the release preset's web_assets target first")
endif()
