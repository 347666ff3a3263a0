; The Windows installer: orbelin-print.exe under Program Files with Qt's DLLs and plugins beside
; it, the licences of all of it and the user guide, the Start menu entries 连续打印 and 连续打印
; 使用说明 for every user, an entry in the system's list of installed programs, and an
; uninstaller that takes all of it away again. Nothing is written into a user's own files: the
; program's setting and journal are the user's and stay when it is uninstalled.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1 -DFILES=installed-files.nsh -DICON=orbelin-print.ico \
;            -DOUTFILE=orbelin-print-0.1-setup.exe orbelin-print.nsi
; FILES names the macros that install and remove the program's files, the guide's pages and
; pictures among them (made by CMakeLists.txt).
; Installed silently with /S; the uninstaller too.
; A 64-bit installer for the 64-bit program: it runs where the program does, and writes the
; 64-bit Program Files and registry view.
Target amd64-unicode
!ifndef VERSION | FILES | ICON | OUTFILE
  !error "VERSION, FILES, ICON and OUTFILE must be defined (see the head of this file)"
!endif

!include "MUI2.nsh"
!include "${FILES}"

!define PRODUCT "连续打印"
!define GUIDE_ENTRY "连续打印 使用说明"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrbelinPrint"

Name "${PRODUCT}"
; NSIS's own Chinese puts blanks around the name and ends labels in an ASCII colon; these read as
; Chinese does.
Caption "${PRODUCT} 安装程序"
UninstallCaption "${PRODUCT} 卸载程序"
SpaceTexts "所需空间：" "可用空间："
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
!define MUI_PAGE_HEADER_SUBTEXT "选择“${PRODUCT}”的安装文件夹。"
!define MUI_DIRECTORYPAGE_TEXT_TOP "安装程序将把“${PRODUCT}”安装到以下文件夹。如需安装到其他文件夹，请单击 [浏览(B)...] 选择。单击 [安装(I)] 开始安装。"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "目标文件夹"
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_SUBTEXT "正在安装“${PRODUCT}”，请稍候。"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_HEADER_TEXT "卸载“${PRODUCT}”"
!define MUI_PAGE_HEADER_SUBTEXT "从本机卸载“${PRODUCT}”。"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "将从本机卸载“${PRODUCT}”。单击 [卸载(U)] 开始卸载。"
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "卸载文件夹："
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_SUBTEXT "正在卸载“${PRODUCT}”，请稍候。"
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
  !insertmacro OrbelinInstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\orbelin-print.exe"
  CreateShortcut "$SMPROGRAMS\${GUIDE_ENTRY}.lnk" "$INSTDIR\user-guide.zh-CN.html"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "欧贝林 (Orbelin)"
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
  !insertmacro OrbelinUninstallFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
