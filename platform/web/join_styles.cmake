# Joins the page's other style sheets in SITE (STYLES, a list of file names) onto the end of its app.css and
# removes them from the site: the page links app.css alone, so that its first frame waits for one style sheet
# rather than for a second one queued behind the files that take the browser's connections first.
file(READ ${SITE}/app.css joined)
foreach(style ${STYLES})
  file(READ ${SITE}/${style} text)
  string(APPEND joined "${text}")
  file(REMOVE ${SITE}/${style})
endforeach()
file(WRITE ${SITE}/app.css "${joined}")
