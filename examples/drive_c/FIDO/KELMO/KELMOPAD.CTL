; kelmopad control file of the demo setup
;
; the echo processor, its area table and the batch file to write
KELMO_DIR C:\FIDO\KELMO
TBL_FILE KELMO.TBL
BAT_FILE HATCH.BAT

; switches
SOUND NO
COMPAREPATH YES
FIXFILE YES
DIZ YES

; command templates
COPY copy @fullpath@filename @echopath
PUT echo hatched @echopath\@filename into @fileecho: @description
FIX echo announced @fileecho @description
