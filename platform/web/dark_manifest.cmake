# Writes SITE/manifest.dark.webmanifest: the home-screen manifest of a page shown dark. It is the same app (its
# id, name and icons) with the dark page's colour for the splash and the title bar, as theme.js gives the
# address bar; the page names it in place of the light one while it is dark.
file(READ ${SITE}/manifest.webmanifest light)
set(dark "${light}")
foreach(field background_color theme_color)
  string(REGEX REPLACE "\"${field}\": \"#[0-9a-fA-F]+\"" "\"${field}\": \"#12181b\"" changed "${dark}")
  if(changed STREQUAL dark)
    message(FATAL_ERROR "manifest.webmanifest gives no ${field} to make dark")
  endif()
  set(dark "${changed}")
endforeach()
file(WRITE ${SITE}/manifest.dark.webmanifest "${dark}")
