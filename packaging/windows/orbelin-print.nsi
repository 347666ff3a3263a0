; The Windows installer: orbelin-print.exe and the user guide under Program Files, the Start
; menu entries 连续打印 and 连续打印 使用说明 for every user, an entry in the system's list of installed programs, and an uninstaller that takes
; all of it away again. Nothing is written into a user's own files: the program's setting and
; journal are the user's and stay when it is uninstalled.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1 -DPROGRAM=orbelin-print.exe -DICON=orbelin-print.ico \
;            -DGUIDE=build/guide -DOUTFILE=orbelin-print-0.1-setup.exe orbelin-print.nsi
; GUIDE is the folder of the user guide's HTML pages and their images/ (the build's guide/).
; Installed silently with /S; the uninstaller too.
; A 64-bit installer for the 64-bit program: it runs where the program does, and writes the
; 64-bit Program Files and registry view.
Target amd64-unicode
!ifndef VERSION | PROGRAM | ICON | GUIDE | OUTFILE
  !error "VERSION, PROGRAM, ICON, GUIDE and OUTFILE must be defined (see the head of this file)"
!endif

!include "MUI2.nsh"

!define PRODUCT "连续打印"
!define GUIDE_ENTRY "连续打印 使用说明"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrbelinPrint"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Orbelin"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "Orbelin ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} ${VERSION} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Orbelin"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; The Start menu entry is every user's.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  File "/oname=orbelin-print.exe" "${PROGRAM}"
  ; The user guide beside the program, where F1 finds it; the Start menu opens the Chinese one.
  File "${GUIDE}/user-guide.html"
  File "${GUIDE}/user-guide.zh-CN.html"
  SetOutPath "$INSTDIR\images"
  File "${GUIDE}/images/*.png"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\orbelin-print.exe"
  CreateShortcut "$SMPROGRAMS\${GUIDE_ENTRY}.lnk" "$INSTDIR\user-guide.zh-CN.html"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Orbelin"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orbelin-print.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${GUIDE_ENTRY}.lnk"
  Delete "$INSTDIR\orbelin-print.exe"
  Delete "$INSTDIR\user-guide.html"
  Delete "$INSTDIR\user-guide.zh-CN.html"
  RMDir /r "$INSTDIR\images"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
