; kelmopad control file of the demo Linux node: the batch file is a POSIX
; shell script that the node's own shell runs, naming every file by its
; host path
KELMO_DIR C:\FIDO\KELMO
; the file echoes come from the ticker's fidoconfig; with TBL_FORMAT KELMO
; (or without the line) they come from the area table KELMO.TBL beside it
TBL_FORMAT FIDOCONFIG
TBL_FILE config
BAT_FILE HATCH.SH
BAT_SHELL SH

COMPAREPATH NO
FIXFILE YES

; command templates, taken as written: each macro is one quoted word
COPY cp -- @fullpath@filename @echopath/
PUT ./ticker hatch @echopath/@filename @fileecho @description
FIX ./ticker announce @fileecho @description
