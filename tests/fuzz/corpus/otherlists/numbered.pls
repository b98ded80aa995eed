[playlist]
NumberOfEntries=3
File3=c.mp3
Title3=Terza
file1=a.mp3
Length1=200
File1=file:///home/anna/b%23.mp3
Version=2
