; The installer of the 32-bit release: velmora-<version>-setup.exe.
;
; It installs for the current user alone, with no administrator rights, in
; %LOCALAPPDATA%\Programs\Velmora: the program, its guide and the uninstaller.
; It adds a Start menu shortcut, offers Velmora in Explorer's "Open with" for
; GIF pictures (the open-with list Windows XP reads, and the programmatic id
; Vista and later read) and, through the open-with lists, for the PNG, JPEG
; and BMP pictures it makes into GIFs, and an entry in the list of installed
; programs. The
; uninstaller takes away exactly that, and nothing else: never the
; messenger's picture, never the copy of its original kept in Documents.
; Every key and value it writes lives under HKCU, which no WOW64 view splits.
;
; scripts/package.sh builds it:
;   makensis -DVERSION=1.0 -DFILES=<folder with velmora.exe and LEEME.txt>
;            -DOUTFILE=<setup.exe> -DSOURCE=<repository> packaging/velmora.nsi

Unicode true
ManifestSupportedOS all
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!macro OfferOpenWith EXT
  WriteRegStr HKCU "${APPLICATION_KEY}\SupportedTypes" "${EXT}" ""
  WriteRegStr HKCU "${CLASSES}\${EXT}\OpenWithList\velmora.exe" "" ""
!macroend

!macro WithdrawOpenWith EXT
  DeleteRegKey HKCU "${CLASSES}\${EXT}\OpenWithList\velmora.exe"
  ; Shared with other programs: the keys go only if nothing but ours was in them.
  DeleteRegKey /ifempty /ifnovalues HKCU "${CLASSES}\${EXT}\OpenWithList"
  DeleteRegKey /ifempty /ifnovalues HKCU "${CLASSES}\${EXT}"
!macroend

!define PRODUCT "Velmora"
!define COMPANY "Ostrane Software"
!define UNINSTALLER "Desinstalar.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define CLASSES "Software\Classes"
!define APPLICATION_KEY "${CLASSES}\Applications\velmora.exe"
!define PROGID "Velmora.gif"
!define MADE_PARENT "CarpetaSuperiorCreada"
!define SHELL_CHANGE_NOTIFY "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=0 "FileDescription" "Instalación de ${PRODUCT}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "© ${COMPANY}"

!define MUI_ICON "${SOURCE}\ui\skin\velmora.ico"
!define MUI_UNICON "${SOURCE}\ui\skin\velmora.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmora.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LEEME.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Spanish"

Section "Velmora"
  SetShellVarContext current
  ; %LOCALAPPDATA%\Programs may not exist yet: the uninstaller takes away
  ; the folder above ours only if this installation made it.
  ${GetParent} "$INSTDIR" $0
  ${IfNot} ${FileExists} "$0\*.*"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "${MADE_PARENT}" "$0"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File "${FILES}\velmora.exe"
  File "${FILES}\LEEME.txt"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0 \
    SW_SHOWNORMAL "" "Cambia el fondo del Messenger"

  ; "Open with" for .gif: the application's own key, the list XP reads...
  WriteRegStr HKCU "${APPLICATION_KEY}" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKCU "${APPLICATION_KEY}\SupportedTypes" ".gif" ""
  WriteRegStr HKCU "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\velmora.exe" "%1"'
  WriteRegStr HKCU "${CLASSES}\.gif\OpenWithList\velmora.exe" "" ""
  ; ... and the programmatic id Vista and later offer.
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "Imagen GIF"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" '"$INSTDIR\velmora.exe",0'
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\velmora.exe" "%1"'
  WriteRegStr HKCU "${CLASSES}\.gif\OpenWithProgids" "${PROGID}" ""
  ; The other pictures Velmora takes, in their open-with lists only: their
  ; own programmatic ids stay the user's.
  !insertmacro OfferOpenWith ".png"
  !insertmacro OfferOpenWith ".jpg"
  !insertmacro OfferOpenWith ".jpeg"
  !insertmacro OfferOpenWith ".bmp"
  !insertmacro OfferOpenWith ".webp"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\velmora.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}

  System::Call "${SHELL_CHANGE_NOTIFY}"
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  Delete "$INSTDIR\velmora.exe"
  Delete "$INSTDIR\LEEME.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only if empty: whatever the user put there stays, and so does the folder.
  RMDir "$INSTDIR"
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "${MADE_PARENT}"
  ${If} $0 != ""
    RMDir "$0"
  ${EndIf}

  DeleteRegKey HKCU "${APPLICATION_KEY}"
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  DeleteRegKey HKCU "${CLASSES}\.gif\OpenWithList\velmora.exe"
  DeleteRegValue HKCU "${CLASSES}\.gif\OpenWithProgids" "${PROGID}"
  ; The .gif keys are shared with other programs: they go only if nothing
  ; but ours was in them.
  DeleteRegKey /ifempty /ifnovalues HKCU "${CLASSES}\.gif\OpenWithList"
  DeleteRegKey /ifempty /ifnovalues HKCU "${CLASSES}\.gif\OpenWithProgids"
  DeleteRegKey /ifempty /ifnovalues HKCU "${CLASSES}\.gif"
  !insertmacro WithdrawOpenWith ".png"
  !insertmacro WithdrawOpenWith ".jpg"
  !insertmacro WithdrawOpenWith ".jpeg"
  !insertmacro WithdrawOpenWith ".bmp"
  !insertmacro WithdrawOpenWith ".webp"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  System::Call "${SHELL_CHANGE_NOTIFY}"
SectionEnd
