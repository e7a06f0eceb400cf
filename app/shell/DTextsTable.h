// SPDX-License-Identifier: Apache-2.0
#pragma once

// Every text of the program: X(method, key, English, Chinese), in
// alphabetical order of key. The texts stand exactly as the users see them,
// blanks and spellings included ("Add Colum", the trailing blank of pMessage).
// "delete" is a C++ keyword, so its method is delete_().
#define OVRINTA_DTEXTS(X) OVRINTA_DTEXTS_FIXED(X) OVRINTA_DTEXTS_ADDED(X)

// The vocabulary the screens were designed with.
#define OVRINTA_DTEXTS_FIXED(X)                                                                    \
    X(addColum, "addColum", "Add Colum", "添加列")                                                 \
    X(addField, "addField", "Add Field", "添加字段")                                               \
    X(addRow, "addRow", "Add Row", "添加行")                                                       \
    X(align, "align", "Align", "对齐")                                                             \
    X(aspectRatio, "aspectRatio", "Aspect Ratio:", "宽高比:")                                      \
    X(automatic, "automatic", "Automatic", "自动")                                                 \
    X(barcode, "barcode", "Barcode", "条码")                                                       \
    X(barcodeInputField, "barcodeInputField", "Barcode Input Field", "条码输入框")                 \
    X(cancel, "cancel", "Cancel", "取消")                                                          \
    X(cancelPrinting, "cancelPrinting", "Cancel Printing", "取消打印")                             \
    X(columnWidth, "columnWidth", "Column Width", "列宽")                                          \
    X(combineCell, "combineCell", "Combine cell", "合并单元格")                                    \
    X(connectedPrinter, "connectedPrinter", "Connected to Printer.", "已连接打印机。")             \
    X(containerNameAlreadyExists, "containerNameAlreadyExists", "Container Name Already Exists",   \
      "名称已存在")                                                                                \
    X(content, "content", "Content", "内容")                                                       \
    X(contrast, "contrast", "Contrast", "对比度")                                                  \
    X(convertingDocumentFile, "convertingDocumentFile", "Converting Document File",                \
      "正在转换文档文件")                                                                          \
    X(create, "create", "Create", "创建")                                                          \
    X(cropPdf, "cropPdf", "Crop Pdf", "裁剪PDF")                                                   \
    X(dataDoesNotSave, "dataDoesNotSave", "Data does not Save", "数据未保存")                      \
    X(dataModule, "dataModule", "Data Module", "数据模块")                                         \
    X(dataSavedSuccessfully, "dataSavedSuccessfully", "Data Saved Successfully", "数据保存成功")   \
    X(dataUpdateSuccessfully, "dataUpdateSuccessfully", "Data Update Successfully",                \
      "数据更新成功")                                                                              \
    X(delete_, "delete", "Delete", "删除")                                                         \
    X(deleteColumn, "deleteColumn", "Delete Column", "删除列")                                     \
    X(deleteRow, "deleteRow", "Delete Row", "删除行")                                              \
    X(documentPrint, "documentPrint", "Document Print", "文档打印")                                \
    X(emoji, "emoji", "Emoji", "表情符号")                                                         \
    X(endP, "endP", "End (P)", "结束页")                                                           \
    X(enterHeight, "enterHeight", "Enter Height(mm)", "输入高度(毫米)")                            \
    X(enterTheModelName, "enterTheModelName", "Enter The Model Name", "输入名称")                  \
    X(enterWidth, "enterWidth", "Enter width(mm)", "输入宽度(毫米)")                               \
    X(eyeStyle, "eyeStyle", "Eye Style", "编码样式")                                               \
    X(fixedFigureSize, "fixedFigureSize", "Fixed Figure Size", "固定形状尺寸")                     \
    X(font, "font", "Font", "字体")                                                                \
    X(fontStyle, "fontStyle", "Font Style", "字体样式")                                            \
    X(getStart, "getStart", "Get Started", "开始")                                                 \
    X(height, "height", "Height", "高度")                                                          \
    X(heightM, "heightM", "Height(mm)", "高度(毫米)")                                              \
    X(hMessage, "hMessage", "This printer model height more than paper size",                      \
      "此打印机型号的高度超过纸张尺寸")                                                            \
    X(image, "image", "Image", "图片")                                                             \
    X(imagePrint, "imagePrint", "Image Print", "图片打印")                                         \
    X(inMessage, "inMessage", "Please check your internet connection and try again.",              \
      "请检查您的互联网连接并重试。")                                                              \
    X(invalidInput, "invalidInput", "Invalid Input", "无效输入")                                   \
    X(labelName, "labelName", "Label Name", "标签名称")                                            \
    X(labelSet, "labelSet", "Label Set", "标签设置")                                               \
    X(labelSetup, "labelSetup", "Label Setup", "标签设置")                                         \
    X(languageSettings, "languageSettings", "Language Settings", "语言设置")                       \
    X(localTemplate, "localTemplate", "Local Template", "本地模板")                                \
    X(name, "name", "Name", "名称")                                                                \
    X(newLabel, "newLabel", "New Label", "新标签")                                                 \
    X(noInternetConnection, "noInternetConnection", "No Internet Connection", "无网络连接")        \
    X(noPrinterFound, "noPrinterFound", "No Printer Found", "未找到打印机")                        \
    X(oK, "oK", "OK", "确定")                                                                      \
    X(paperPage, "paperPage", "Paper Page", "纸张页面")                                            \
    X(paperSize, "paperSize", "Paper Size", "纸张尺寸")                                            \
    X(pdfWaringToast, "pdfWaringToast",                                                            \
      "Their PDF page is more than 100 pages. Only open 100 pages",                                \
      "他们的 PDF 页面超过 100 页。只能打开 100 页")                                               \
    X(pMessage, "pMessage", "Processing..Please wait.............. ",                              \
      "处理..请稍候.............. ")                                                               \
    X(print, "print", "Print", "打印")                                                             \
    X(printCopy, "printCopy", "Print Copy", "打印副本")                                            \
    X(printDensity, "printDensity", "Print Density", "打印密度")                                   \
    X(printerFound, "printerFound", "Printer Found", "找到打印机")                                 \
    X(printingPage, "printingPage", "Printing Page...", "正在打印页面...")                         \
    X(printSettings, "printSettings", "Print Settings", "打印设置")                                \
    X(printSpeed, "printSpeed", "Print Speed", "打印速度")                                         \
    X(qrCode, "qrCode", "QrCode", "二维码")                                                        \
    X(qRCodeStyle, "qRCodeStyle", "QRCode Style", "二维码样式")                                    \
    X(qrInputField, "qrInputField", "Qr Input Field", "二维码输入框")                              \
    X(rotate, "rotate", "Rotate", "旋转")                                                          \
    X(rotationP, "rotationP", "Rotation (P):", "旋转(P):")                                         \
    X(rotationPage, "rotationPage", "Rotation Page", "旋转页面")                                   \
    X(rowHeight, "rowHeight", "Row Height", "行高")                                                \
    X(save, "save", "Save", "保存")                                                                \
    X(saveLocal, "saveLocal", "Save Local", "保存到本地")                                          \
    X(selectContrastValue, "selectContrastValue", "Select contrast value", "选择对比度值")         \
    X(selectDocument, "selectDocument", "Select Document", "选择文档")                             \
    X(selectFromFile, "selectFromFile", "Select from file", "从文件选择")                          \
    X(selectImageFile, "selectImageFile", "Select Image File", "选择图片文件")                     \
    X(selectModel, "selectModel", "Select Model", "选择型号")                                      \
    X(selectPrinter, "selectPrinter", "Select Printer", "选择打印机")                              \
    X(selectPrinterModel, "selectPrinterModel", "Select Printer Model", "选择打印机型号")          \
    X(shape, "shape", "Shape", "形状")                                                             \
    X(shapeSize, "shapeSize", "Shape size", "形状大小")                                            \
    X(size, "size", "Size", "大小")                                                                \
    X(split, "split", "Split", "拆分")                                                             \
    X(startP, "startP", "Start (P)", "起始页")                                                     \
    X(style, "style", "Style", "样式")                                                             \
    X(table, "table", "Table", "表格")                                                             \
    X(tableColumOption, "tableColumOption", "Table Colum Option", "表格列选项")                    \
    X(tableInputField, "tableInputField", "Table Input Field", "表格输入框")                       \
    X(tableMergeOption, "tableMergeOption", "Table Merge Option", "合并单元格")                    \
    X(tableRowOption, "tableRowOption", "Table Row Option", "表格行选项")                          \
    X(tableStyle, "tableStyle", "Table Style", "表格样式")                                         \
    X(tableWidth, "tableWidth", "Table width", "表格宽度")                                         \
    X(templatedDeleteSuccessfully, "templatedDeleteSuccessfully", "Templated Delete Successfully", \
      "模板删除成功")                                                                              \
    X(text, "text", "Text", "文本")                                                                \
    X(textInputField, "textInputField", "Text Input Field", "文本输入框")                          \
    X(type, "type", "Type", "类型")                                                                \
    X(unsupportedBarcodeType, "unsupportedBarcodeType", "Unsupported Barcode Type",                \
      "不支持的条码类型")                                                                          \
    X(update, "update", "Update", "更新")                                                          \
    X(version, "version", "Version", "版本")                                                       \
    X(width, "width", "Width", "宽度")                                                             \
    X(widthM, "widthM", "Width(mm)", "宽度(毫米)")                                                 \
    X(zoom, "zoom", "Zoom", "缩放")

// Texts the program says beyond that vocabulary (error causes, new controls),
// also in alphabetical order of key.
#define OVRINTA_DTEXTS_ADDED(X)                                                                    \
    X(aboutFonts, "aboutFonts", "Fonts: Poppins, under the SIL Open Font License 1.1",             \
      "字体：Poppins，采用 SIL 开放字体许可证 1.1")                                                \
    X(aboutIcons, "aboutIcons", "Icons: Material Design icons, under the Apache License 2.0",      \
      "图标：Material Design 图标，采用 Apache 许可证 2.0")                                        \
    X(aboutProgram, "aboutProgram", "Ovrinta is free software under the Apache License 2.0",       \
      "Ovrinta 是采用 Apache 许可证 2.0 的自由软件")                                               \
    X(aboutTitle, "aboutTitle", "About Ovrinta", "关于 Ovrinta")                                   \
    X(back, "back", "Back", "返回")                                                                \
    X(barcodeCheckDigit, "barcodeCheckDigit", "%1: the check digit is %2 but should be %3",        \
      "%1：校验位是 %2，应为 %3")                                                                  \
    X(barcodeControlCharacter, "barcodeControlCharacter",                                          \
      "%1 data cannot hold a tab or a line break (character %2)",                                  \
      "%1 数据不能包含制表符或换行符（第 %2 个字符）")                                             \
    X(barcodeEmptyData, "barcodeEmptyData", "There is no data to encode", "没有要编码的数据")      \
    X(barcodeInvalidCharacter, "barcodeInvalidCharacter", "%1 cannot encode “%2” (character %3)",  \
      "%1 无法编码“%2”（第 %3 个字符）")                                                           \
    X(barcodeLength, "barcodeLength", "%1 needs %2 digits, or %3 with the check digit, not %4",    \
      "%1 需要 %2 位数字（含校验位为 %3 位），而不是 %4 位")                                       \
    X(barcodeNotPrinted, "barcodeNotPrinted", "Barcode %1 “%2” (%3) cannot be printed: %4",        \
      "条码 %1“%2”（%3）无法打印：%4")                                                             \
    X(barcodeNumberSystem, "barcodeNumberSystem",                                                  \
      "%1: the number system is %2 but should be 0 or 1", "%1：数制位是 %2，应为 0 或 1")          \
    X(barcodeStartStop, "barcodeStartStop",                                                        \
      "CodeBar data starts and ends with one of A, B, C, D, or with neither",                      \
      "CodeBar 数据须以 A、B、C、D 之一开头并结尾，或两端都不用")                                  \
    X(barcodeUpceLength, "barcodeUpceLength",                                                      \
      "%1 needs 6 digits, 7 with the number system or 8 with the check digit, not %2",             \
      "%1 需要 6 位数字（含数制位为 7 位，含校验位为 8 位），而不是 %2 位")                        \
    X(barcodeTooSmall, "barcodeTooSmall", "Barcode %1 “%2”: %3", "条码 %1“%2”：%3")                \
    X(close, "close", "Close", "关闭")                                                             \
    X(conversionBadAnswer, "conversionBadAnswer", "the service's answer is not valid",             \
      "服务的应答无效")                                                                            \
    X(conversionBusy, "conversionBusy",                                                            \
      "the conversion service is busy or not ready; try again later",                              \
      "转换服务繁忙或未就绪，请稍后再试")                                                          \
    X(conversionCouldNotConvert, "conversionCouldNotConvert",                                      \
      "the conversion service could not convert this document", "转换服务无法转换此文档")          \
    X(conversionDownloadIncomplete, "conversionDownloadIncomplete", "the download was cut short",  \
      "下载未完成")                                                                                \
    X(conversionDownloadTooLarge, "conversionDownloadTooLarge",                                    \
      "the converted document is too large", "转换后的文档太大")                                   \
    X(conversionFailed, "conversionFailed",                                                        \
      "Error occurred while converting DOCX to PDF: ", "将DOCX转换为PDF时出错: ")                  \
    X(conversionLinkNotHttps, "conversionLinkNotHttps",                                            \
      "the service gave an address that is not https", "服务给出的地址不是https地址")              \
    X(conversionLinkElsewhere, "conversionLinkElsewhere",                                          \
      "the service gave an address on another server", "服务给出的地址位于另一台服务器")           \
    X(conversionNetworkError, "conversionNetworkError",                                            \
      "the conversion service cannot be reached", "无法连接转换服务")                              \
    X(conversionNotPdf, "conversionNotPdf", "the downloaded file is not a PDF",                    \
      "下载的文件不是PDF")                                                                         \
    X(conversionRefused, "conversionRefused", "the conversion service refused it (status %1)",     \
      "转换服务拒绝了此文档（状态 %1）")                                                           \
    X(conversionTookTooLong, "conversionTookTooLong",                                              \
      "the conversion took longer than the service allows", "转换用时超过服务允许的时间")          \
    X(conversionTooLarge, "conversionTooLarge",                                                    \
      "the document is too large for the conversion service", "文档太大，转换服务无法接收")        \
    X(conversionTimedOut, "conversionTimedOut", "the conversion service did not answer in time",   \
      "转换服务未及时应答")                                                                        \
    X(conversionUnsupported, "conversionUnsupported",                                              \
      "the conversion service does not take this kind of document", "转换服务不接受此类文档")      \
    X(conversionWriteFailed, "conversionWriteFailed", "the converted document cannot be saved",    \
      "无法保存转换后的文档")                                                                      \
    X(cropFailed, "cropFailed", "The crop cannot be saved", "无法保存裁剪")                        \
    X(deleteTemplate, "deleteTemplate", "Delete Template", "删除模板")                             \
    X(deleteTemplateQuestion, "deleteTemplateQuestion",                                            \
      "Delete the template “%1”? This cannot be undone.", "删除模板“%1”？此操作无法撤销。")        \
    X(discard, "discard", "Discard", "不保存")                                                     \
    X(dither, "dither", "Dither", "抖动")                                                          \
    X(errorCorrection, "errorCorrection", "Error Correction", "纠错等级")                          \
    X(errorDeletingContainer, "errorDeletingContainer", "Error deleting container",                \
      "删除模板时出错")                                                                            \
    X(errorUpdatingContainerData, "errorUpdatingContainerData",                                    \
      "Error updating container data: ", "更新模板数据时出错: ")                                   \
    X(errorUpdatingData, "errorUpdatingData", "Error updating data!", "数据更新出错！")            \
    X(fileNotFound, "fileNotFound", "The file does not exist", "文件不存在")                       \
    X(fileNotRegular, "fileNotRegular", "This is not a regular file", "这不是普通文件")            \
    X(fileTooLarge, "fileTooLarge", "The file is too large", "文件太大")                           \
    X(fileUnreadable, "fileUnreadable", "The file cannot be read", "无法读取文件")                 \
    X(iconCatalogueFailed, "iconCatalogueFailed", "The icon catalogue cannot be loaded",           \
      "无法加载图标目录")                                                                          \
    X(iconDownloadFailed, "iconDownloadFailed", "The icon cannot be downloaded", "无法下载图标")   \
    X(imageCannotBeOpened, "imageCannotBeOpened", "This picture cannot be opened",                 \
      "无法打开此图片")                                                                            \
    X(invalidPrintSize, "invalidPrintSize",                                                        \
      "Width and height must be whole millimetres, at least 1", "宽度和高度必须是至少1的整数毫米") \
    X(leaveUnsaved, "leaveUnsaved",                                                                \
      "This label has changes that are not saved. Save them before leaving?",                      \
      "此标签有未保存的更改。离开前要保存吗？")                                                    \
    X(leaveWithoutSaving, "leaveWithoutSaving",                                                    \
      "This label has changes that are not saved. Leave and lose them?",                           \
      "此标签有未保存的更改。离开将丢失这些更改，确定离开吗？")                                    \
    X(modelSizeExceeded, "modelSizeExceeded",                                                      \
      "Selected printer model more than paper Width and height",                                   \
      "选定的打印机型号大于纸张宽度和高度")                                                        \
    X(multiSelect, "multiSelect", "Select several elements to move them together",                 \
      "选择多个元素以一起移动")                                                                    \
    X(noPrinterOpen, "noPrinterOpen", "No printer is open", "未打开打印机")                        \
    X(pasteUnreadable, "pasteUnreadable", "The copied element cannot be pasted",                   \
      "无法粘贴复制的元素")                                                                        \
    X(pdfCannotBeOpened, "pdfCannotBeOpened", "This PDF cannot be opened", "无法打开此PDF")        \
    X(pdfCannotBeRendered, "pdfCannotBeRendered", "The PDF cannot be rendered", "无法渲染此PDF")   \
    X(pdfDamaged, "pdfDamaged", "It is not a PDF, or it is damaged", "它不是PDF，或已损坏")        \
    X(pdfNoPages, "pdfNoPages", "It has no pages", "它没有页面")                                   \
    X(pdfNotOpen, "pdfNotOpen", "No document is open", "没有打开的文档")                           \
    X(pdfPageCannotBeRendered, "pdfPageCannotBeRendered", "the page cannot be rendered",           \
      "无法渲染此页")                                                                              \
    X(pdfPageNotPrinted, "pdfPageNotPrinted", "Page %1 was not printed: %2", "第 %1 页未打印：%2") \
    X(pdfPageRange, "pdfPageRange",                                                                \
      "Start and end must be pages 1 to %1, the start not after the end",                          \
      "起始页和结束页必须在第 1 到 %1 页之间，且起始页不能大于结束页")                             \
    X(pdfPasswordProtected, "pdfPasswordProtected", "It is protected by a password",               \
      "它受密码保护")                                                                              \
    X(pictureCutOff, "pictureCutOff", "The picture is cut off", "图片不完整")                      \
    X(pictureDamaged, "pictureDamaged", "The picture is damaged", "图片已损坏")                    \
    X(pictureNotSupported, "pictureNotSupported", "This is not a PNG or JPEG picture",             \
      "这不是PNG或JPEG图片")                                                                       \
    X(pictureTooLarge, "pictureTooLarge", "The picture is too large to print",                     \
      "图片太大，无法打印")                                                                        \
    X(printAnyway, "printAnyway", "Print Anyway", "仍然打印")                                      \
    X(printAnywayQuestion, "printAnywayQuestion", "Print anyway?", "仍要打印吗？")                 \
    X(printerDisconnected, "printerDisconnected", "The printer is disconnected",                   \
      "打印机已断开连接")                                                                          \
    X(printerLibraryMissing, "printerLibraryMissing", "The printer library cannot be loaded",      \
      "无法加载打印机库")                                                                          \
    X(printFailed, "printFailed", "Printing failed", "打印失败")                                   \
    X(printIncomplete, "printIncomplete", "Printing did not complete", "打印未完成")               \
    X(qrCodeTooSmall, "qrCodeTooSmall", "QR code %1 “%2”: %3", "二维码 %1“%2”：%3")                \
    X(rectangular, "rectangular", "Rectangular", "长方形")                                         \
    X(redo, "redo", "Redo", "重做")                                                                \
    X(retry, "retry", "Retry", "重试")                                                             \
    X(settingsNotSaved, "settingsNotSaved", "The settings cannot be saved", "无法保存设置")        \
    X(showText, "showText", "Show Text", "显示文字")                                               \
    X(someTemplatesCannotBeRead, "someTemplatesCannotBeRead",                                      \
      "Some templates cannot be read; the others are shown", "部分模板无法读取，其余模板照常显示") \
    X(square, "square", "Square", "正方形")                                                        \
    X(templateDatabaseKeptAside, "templateDatabaseKeptAside",                                      \
      "The template database was damaged. It was kept as %1 and a new one was started.",           \
      "模板数据库已损坏。旧文件已另存为 %1，并已新建数据库。")                                     \
    X(templateLoadIncomplete, "templateLoadIncomplete", "The template could not be loaded whole",  \
      "模板未能完整加载")                                                                          \
    X(templatesCannotBeRead, "templatesCannotBeRead", "The templates cannot be read",              \
      "无法读取模板")                                                                              \
    X(textTooLong, "textTooLong", "A text holds at most %1 characters", "文本最多 %1 个字符")      \
    X(tooSmallToScan, "tooSmallToScan", "Too small to scan: make it at least %1 mm wide",          \
      "太小，无法扫描：请至少设为 %1 毫米宽")                                                      \
    X(undo, "undo", "Undo", "撤销")                                                                \
    X(unsavedChanges, "unsavedChanges", "Unsaved Changes", "未保存的更改")                         \
    X(zoomIn, "zoomIn", "Zoom In", "放大")                                                         \
    X(zoomOut, "zoomOut", "Zoom Out", "缩小")
